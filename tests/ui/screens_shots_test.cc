// Every screen in both themes, each held to the accessibility check (the kit's
// expectAccessible) as it is shown: the sign-in, password and shell screens,
// every route of the program and every tab of the home shell, so a new screen
// is checked as soon as it has a route, and held to a live theme switch
// (lookOver). With VELMORA_SHOTS_DIR set, each is also saved there as
// <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "app/routes.h"
#include "app/theme/app_theme.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/shell/home_shell.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

struct ScreenShots : ::testing::Test {
  ScreenHarness h;

  void SetUp() override {
    AppConfigData config;
    config.oneidUrl = "https://id.egov.uz/oauth";
    config.latestVersion = "1.0.1";
    AppConfigStore::instance().setConfig(config);
  }
  void TearDown() override {
    applyTheme(false);
    AppConfigStore::instance().setConfig(std::nullopt);
  }

  // Checks what the window shows now and, when wanted, saves it as <name>-<theme>.png.
  void look(const std::string& name, bool dark, bool holdToSwitch = true) {
    lookOver(h.window(), name, dark, 300, holdToSwitch);
  }
  std::string fileName(const std::string& route) {
    std::string out = "route";
    for (char c : route) out += (c == '/' ? '-' : c);
    return route == "/" ? "route-splash" : out;
  }
};

TEST_F(ScreenShots, SignInPasswordAndShell) {
  h.server.on("POST", "/api/v1/auth/login",
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"login", {"Login yoki parol noto'g'ri."}}}}}));
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* login = h.open(new LoginPage(h.repository, h.services));
    // From the keyboard: the login field has the focus, Tab reaches the password.
    typeKeys(h.window(), "dilnoza.karimova");
    pressKey(h.window(), GDK_KEY_Tab);
    look("login-keyboard", dark);
    type(*findEntry(*login, "Parolingiz"), "noto'g'ri");
    press(*findButton(*login, "Kirish"));
    ASSERT_TRUE(h.until([&] { return findText(*login, "Login yoki parol noto'g'ri.") != nullptr; }));
    look("login", dark);
    // The ring round a focused button.
    findButton(*login, "Kirish")->grab_focus();
    pressKey(h.window(), GDK_KEY_Shift_L);
    look("login-focus", dark);
    press(*findButton(*login, "Parolni unutdingizmi?"));
    ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 1; }));
    look("forgot-password", dark);
    h.frame().dismissTopModal();
    h.navigator().pop();

    h.open(new ChangePasswordPage(h.repository, true));
    look("change-password-forced", dark);
    h.navigator().pop();

    auto* shell = h.open(new HomeShell(h.repository, h.services));
    press(*findButton(*shell, "Tanlovlar"));
    look("shell", dark);
    // Tab from nowhere lands on the bar; the ring shows on the tab.
    h.window().unset_focus();
    pressKey(h.window(), GDK_KEY_Tab);
    look("shell-focus", dark);
    h.navigator().pop();
  }
}

TEST_F(ScreenShots, EveryRouteAndEveryTab) {
  auto routes = appRoutes(h.repository, h.services);
  auto table = routes;
  table["/test-root"] = [] { return new Screen("Test"); };
  h.navigator().setRoutes(table);
  // Each screen is built afresh in light, then in dark (where it is switched in place).
  for (const auto& [route, build] : routes) {
    for (bool dark : {false, true}) {
      applyTheme(dark);
      (void)h.navigator().clearAndPushNamed("/test-root");
      (void)h.navigator().pushNamed(route);
      // The splash leaves by itself within two seconds; it draws fixed colours only.
      look(fileName(route), dark, route != "/");
      if (auto* shell = dynamic_cast<HomeShell*>(h.navigator().top())) {
        for (int i = 0; i < HomeShell::kTabs; ++i) {
          shell->select(i);
          look(fileName(route) + "-tab" + std::to_string(i + 1), dark);
        }
      }
    }
  }
  // The shell when the service requires an update: the update screen alone.
  AppConfigData config;
  config.updateRequired = true;
  config.latestVersion = "1.2.0";
  AppConfigStore::instance().setConfig(config);
  for (bool dark : {false, true}) {
    applyTheme(dark);
    (void)h.navigator().clearAndPushNamed("/home");
    look("update-required", dark);
  }
}

}  // namespace
}  // namespace vm::test
