// Signing in against the demo service, as a person trying the program would.

#include <gtest/gtest.h>

#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "features/shell/home_shell.h"
#include "support/devserver_process.h"
#include "support/test_paths.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Runs the sign-in flow against a real devserver process. Port 0 leaves the port choice to the
// system, and the client reads the resulting baseUrl. The members are declared in dependency
// order: server, client, repo.
struct DemoSignIn : ::testing::Test {
  DevServerProcess server{::vm::test::devserverProgram(), {"--port", "0"}};
  ApiClient client{{server.baseUrl()}, TokenStore::instance()};
  ApiRepository repo{client};
  AppServices services = AppServices::installed();
  // The frame is managed by Gtk and is handed to the TestWindow in SetUp.
  AppFrame* frame = Gtk::manage(new AppFrame());
  std::unique_ptr<TestWindow> win;
  LoginPage* page = nullptr;

  void SetUp() override {
    // TokenStore is a process-wide singleton, so it is emptied before each test and again after
    // it.
    waitFor(TokenStore::instance().clear());
    win = std::make_unique<TestWindow>(frame);
    // Only /login and /home are routed, so any other navigation has no target.
    frame->navigator().setRoutes({{"/login", [this] { return new LoginPage(repo, services); }},
                                  {"/home", [this] { return new HomeShell(repo, services); }}});
    (void)frame->navigator().pushNamed("/login");
    settle();
    // The cast relies on /login having just been pushed and settled.
    page = static_cast<LoginPage*>(frame->navigator().top());
  }
  void TearDown() override {
    // The window, and the screens inside it, go before the tokens are cleared.
    win.reset();
    waitFor(TokenStore::instance().clear());
  }
  void signIn(const std::string& login, const std::string& password) {
    // The login entry is found by its placeholder, which ends with LoginPage::kExampleEmail.
    type(*findEntry(*page, std::string("familiya.ism yoki ") + LoginPage::kExampleEmail), login);
    type(*findEntry(*page, "Parolingiz"), password);
    press(*findButton(*page, "Kirish"));
  }
  Screen* top() { return frame->navigator().top(); }
};

TEST_F(DemoSignIn, OrdinaryAccountReachesTheShell) {
  signIn("dilnoza.karimova", "Velmora2026");
  // A successful sign-in replaces the sign-in screen with the shell, leaving one screen and a
  // stored token.
  ASSERT_TRUE(pumpFor([&] { return dynamic_cast<HomeShell*>(top()) != nullptr; }));
  EXPECT_EQ(frame->navigator().depth(), 1u);
  EXPECT_TRUE(TokenStore::instance().hasToken());
}

TEST_F(DemoSignIn, WrongPasswordShowsTheServicesWords) {
  // The login is given as an email with an upper-case domain. The text checked is the service's
  // own message, and no token may be stored.
  signIn("dilnoza.karimova@VELMORA.uz", "noto'g'ri");
  EXPECT_TRUE(pumpFor([&] { return findText(*page, "Login yoki parol noto'g'ri.") != nullptr; }));
  EXPECT_FALSE(TokenStore::instance().hasToken());
}

TEST_F(DemoSignIn, TemporaryPasswordIsChangedBeforeTheShell) {
  signIn("jasur.toshmatov", "Vaqtincha1");
  // A temporary password leads to ChangePasswordPage instead of the shell. The shell only appears
  // after the new password is saved.
  ASSERT_TRUE(pumpFor([&] { return dynamic_cast<ChangePasswordPage*>(top()) != nullptr; }));
  Screen* change = top();
  type(*findEntry(*change, "Joriy parol"), "Vaqtincha1");
  type(*findEntry(*change, "Yangi parol"), "Yangi-parol-2026");
  type(*findEntry(*change, "Yangi parolni tasdiqlang"), "Yangi-parol-2026");
  press(*findButton(*change, "Saqlash"));
  ASSERT_TRUE(pumpFor([&] { return dynamic_cast<HomeShell*>(top()) != nullptr; }));
  EXPECT_EQ(frame->navigator().depth(), 1u);  // no way back to the sign-in screen
}

}  // namespace
}  // namespace vm::test
