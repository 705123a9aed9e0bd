#include <gtest/gtest.h>

#include <optional>

#include "app/app.h"
#include "app/app_config_store.h"
#include "data/api/token_store.h"
#include "module.h"
#include "support/wait_for.h"
#include "toolkit/assets.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

std::string topRoute(VelmoraApp& app) {
  auto& nav = app.frame().navigator();
  return nav.top() ? nav.routeOf(nav.top()) : "";
}

TEST(StartUp, SplashHandsOverByTheStoredToken) {
  struct Case {
    std::optional<std::string> token;
    const char* route;
  };
  for (const Case& c : {Case{std::nullopt, "/login"}, Case{std::string(), "/login"}, Case{std::string("t0k"), "/home"}}) {
    if (c.token)
      waitFor(TokenStore::instance().save(*c.token));
    else
      waitFor(TokenStore::instance().clear());
    ScriptedRepository repo;
    auto* app = new VelmoraApp(repo);
    TestWindow win(app);
    EXPECT_EQ(topRoute(*app), "/");
    ASSERT_TRUE(pumpFor([&] { return topRoute(*app) != "/"; }, 5000));
    EXPECT_EQ(topRoute(*app), c.route) << (c.token ? "token \"" + *c.token + "\"" : "no token");
    // The splash is gone for good: back leads nowhere.
    EXPECT_EQ(app->frame().navigator().depth(), 1u);
  }
  waitFor(TokenStore::instance().clear());
}

TEST(StartUp, WindowOpensWithoutAServiceAndWithoutConfiguration) {
  auto* holder = new Gtk::EventBox();
  TestWindow win(holder);
  bool firstFrame = false;
  startModule(GTK_WIDGET(holder->gobj()), assetsRoot().c_str(), [&] { firstFrame = true; });
  ASSERT_TRUE(pumpFor([&] { return firstFrame; }, 25000));
  EXPECT_FALSE(AppConfigStore::instance().config().has_value());
  EXPECT_FALSE(AppConfigStore::instance().oneidEnabled());
  EXPECT_NE(dynamic_cast<VelmoraApp*>(holder->get_child()), nullptr);
}

}  // namespace
}  // namespace vm::test
