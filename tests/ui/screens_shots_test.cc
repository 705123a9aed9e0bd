// The sign-in, password and shell screens in both themes. With
// VELMORA_SHOTS_DIR set, each is saved there as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "app/theme/app_theme.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/shell/home_shell.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

TEST(ScreenShots, SignInPasswordAndShell) {
  ScreenHarness h;
  AppConfigData config;
  config.oneidUrl = "https://id.egov.uz/oauth";
  config.latestVersion = "1.0.1";
  AppConfigStore::instance().setConfig(config);
  h.server.on("POST", "/api/v1/auth/login",
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"login", {"Login yoki parol noto'g'ri."}}}}}));
  const std::string dir = shotsDir();
  auto save = [&](const std::string& name, bool dark) {
    settle(300);
    if (!dir.empty()) {
      EXPECT_TRUE(saveWindowPng(h.window(), dir + "/" + name + (dark ? "-dark" : "-light") + ".png"));
    }
  };
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* login = h.open(new LoginPage());
    type(*findEntry(*login, "Parolingiz"), "noto'g'ri");
    press(*findButton(*login, "Kirish"));
    ASSERT_TRUE(h.until([&] { return findText(*login, "Login yoki parol noto'g'ri.") != nullptr; }));
    save("login", dark);
    h.navigator().pop();

    h.open(new ChangePasswordPage(true));
    save("change-password-forced", dark);
    h.navigator().pop();

    auto* shell = h.open(new HomeShell());
    press(*findButton(*shell, "Tanlovlar"));
    save("shell", dark);
    h.navigator().pop();
  }
  applyTheme(false);
  AppConfigStore::instance().setConfig(std::nullopt);
}

}  // namespace
}  // namespace vm::test
