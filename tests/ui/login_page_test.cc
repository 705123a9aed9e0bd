/*
 * Drives LoginPage against a scripted server. It covers password sign-in, the temporary-password
 * path, error texts, code sign-in through the external page, and the forgotten-password dialog.
 * Each test starts with no stored token. TearDown clears the app config, the URL opener handlers
 * and the token again, because these are process-wide instances that would otherwise carry over to
 * the next test.
 */
#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "features/auth/change_password_page.h"
#include "features/auth/login_page.h"
#include "support/wait_for.h"
#include "toolkit/url_opener.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

const char* kLogin = "/api/v1/auth/login";
const char* kOneId = "/api/v1/auth/oneid";

// mustChange fills password_change_required. That flag decides whether password sign-in goes home
// or to the forced change page.
Json user(bool mustChange) {
  return Json{{"id", 7}, {"name", "Dilnoza"}, {"email", "d@velmora.uz"}, {"password_change_required", mustChange}};
}

Json signInAnswer(bool mustChange) {
  return Json{{"token", "tok-1"}, {"expires_at", "2027-01-01 00:00:00"}, {"user", user(mustChange)}};
}

struct LoginTest : ::testing::Test {
  ScreenHarness h;
  LoginPage* page = nullptr;

  void SetUp() override {
    waitFor(TokenStore::instance().clear());
    // Only a root screen and /home are routed; the change-password page is checked by its type on
    // top, not by a route.
    h.navigator().setRoutes({{"/test-root", [] { return new Screen("Test"); }},
                             {"/home", [] { return new Screen("Uy"); }}});
  }
  void TearDown() override {
    AppConfigStore::instance().setConfig(std::nullopt);
    UrlOpener::instance().setHandlers(nullptr, nullptr);
    waitFor(TokenStore::instance().clear());
  }
  // page always points at the latest LoginPage; the error-box test pops and reopens, so each case
  // works on a new one.
  void open() { page = h.open(new LoginPage(h.repository, h.services)); }
  // Entries are found by placeholder text. The login placeholder is built from kExampleEmail, so
  // changing that constant changes this lookup.
  void fill(const std::string& login, const std::string& password) {
    type(*findEntry(*page, std::string("familiya.ism yoki ") + LoginPage::kExampleEmail), login);
    type(*findEntry(*page, "Parolingiz"), password);
  }
  std::string topRoute() { return h.navigator().routeOf(h.navigator().top()); }
};

// The login is trimmed before sending, but the password is sent exactly as typed, spaces included.
// The device name is fixed.
TEST_F(LoginTest, SignsInAndReplacesItselfWithHome) {
  h.server.on("POST", kLogin, ScriptedResponse::json(200, signInAnswer(false)));
  open();
  fill("  dilnoza.karimova  ", " parol 1 ");
  submit(*findEntry(*page, "Parolingiz"));  // Enter in the password field signs in
  ASSERT_TRUE(h.until([&] { return topRoute() == "/home"; }));
  EXPECT_EQ(h.navigator().depth(), 2u);  // the sign-in screen is gone, not covered
  Json sent = h.server.last().bodyJson();
  EXPECT_EQ(sent, (Json{{"login", "dilnoza.karimova"}, {"password", " parol 1 "}, {"device_name", "Velmora mobil"}}));
  EXPECT_EQ(TokenStore::instance().token(), "tok-1");
}

// The 422 answer is delayed, so two more presses and an Enter arrive while the first request is
// open. Only one request reaches the server, and its error still shows.
TEST_F(LoginTest, SecondPressWhileSigningInSendsNothing) {
  h.server.on("POST", kLogin, ScriptedResponse::json(422, Json{{"message", "Xato"}}, /*delayMs=*/300));
  open();
  fill("a", "b");
  auto* button = findButton(*page, "Kirish");
  press(*button);
  press(*button);
  submit(*findEntry(*page, "Parolingiz"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xato") != nullptr; }));
  EXPECT_EQ(h.server.requests().size(), 1u);
}

// With the flag set, the token is stored before the forced change page appears.
TEST_F(LoginTest, TemporaryPasswordOpensTheForcedChangeWithTheTokenStored) {
  h.server.on("POST", kLogin, ScriptedResponse::json(200, signInAnswer(true)));
  open();
  fill("jasur", "Vaqtincha1");
  press(*findButton(*page, "Kirish"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<ChangePasswordPage*>(h.navigator().top()) != nullptr; }));
  EXPECT_TRUE(static_cast<ChangePasswordPage*>(h.navigator().top())->forced());
  EXPECT_TRUE(TokenStore::instance().hasToken());
}

// A field error is preferred over the top-level message. A 200 without a user reads as a generic
// failure, and a 503 with an empty body gets the service-down text. The button is usable again
// after each, and popping lets the next case open a fresh page.
TEST_F(LoginTest, ErrorBoxShowsWhatWentWrong) {
  struct Case {
    ScriptedResponse answer;
    const char* shown;
  };
  const Case cases[] = {
      {ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                        {"errors", {{"login", {"Login yoki parol noto'g'ri."}}}}}),
       "Login yoki parol noto'g'ri."},
      {ScriptedResponse::json(200, Json{{"token", "t"}}), "Kirishda xatolik yuz berdi."},  // no user to read
      {ScriptedResponse::raw(503, "", "text/plain"), "Xizmat vaqtincha ishlamayapti."},
  };
  for (const Case& c : cases) {
    h.server.on("POST", kLogin, c.answer);
    open();
    fill("a", "b");
    press(*findButton(*page, "Kirish"));
    EXPECT_TRUE(h.until([&] { return findText(*page, c.shown) != nullptr; })) << c.shown;
    EXPECT_TRUE(findButton(*page, "Kirish")->get_sensitive());
    h.navigator().pop();
  }
}

// The button and the "yoki" separator appear only with a config whose URL is non-empty; no config
// and an empty URL both hide them.
TEST_F(LoginTest, OneIdButtonOnlyWithAConfiguredPage) {
  open();
  EXPECT_EQ(findButton(*page, "OneID orqali kirish"), nullptr);
  EXPECT_EQ(findText(*page, "yoki"), nullptr);
  h.navigator().pop();

  AppConfigData config;
  config.oneidUrl = "";
  AppConfigStore::instance().setConfig(config);
  open();
  EXPECT_EQ(findButton(*page, "OneID orqali kirish"), nullptr);
  h.navigator().pop();

  config.oneidUrl = "https://id.egov.uz/oauth";
  AppConfigStore::instance().setConfig(config);
  open();
  EXPECT_NE(findButton(*page, "OneID orqali kirish"), nullptr);
}

// The first handler refuses and the second records any URL it gets. opened staying empty shows the
// second handler was never called. The typed code is trimmed before it is sent.
TEST_F(LoginTest, OneIdCodeSignsStraightIntoHome) {
  AppConfigData config;
  config.oneidUrl = "https://id.egov.uz/oauth";
  AppConfigStore::instance().setConfig(config);
  std::vector<std::string> opened;
  // The browser cannot open it: the code dialog still comes.
  UrlOpener::instance().setHandlers([](const std::string&) { return false; },
                                    [&](const std::string& u) { opened.push_back(u); return true; });
  h.server.on("POST", kOneId, ScriptedResponse::json(200, signInAnswer(/*mustChange=*/true)));
  open();
  press(*findButton(*page, "OneID orqali kirish"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "OneID tasdiqlash kodi") != nullptr; }));
  type(*findEntry(h.frame(), "Kod"), "  246810 ");
  press(*findButton(h.frame(), "Kirish"));
  // The password-change flag is not looked at on this path.
  ASSERT_TRUE(h.until([&] { return topRoute() == "/home"; }));
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"code", "246810"}, {"device_name", "Velmora mobil"}}));
  EXPECT_TRUE(opened.empty());
}

TEST_F(LoginTest, OneIdRefusalShowsInTheErrorBoxAndEmptyCodeSendsNothing) {
  AppConfigData config;
  config.oneidUrl = "https://id.egov.uz/oauth";
  AppConfigStore::instance().setConfig(config);
  h.server.on("POST", kOneId, ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                                              {"errors", {{"code", {"Kod eskirgan."}}}}}));
  open();
  // The blank code closes the dialog without a request. "111" is sent, and its field error shows
  // in the page's error box while the page stays on top.
  for (const char* code : {"   ", "111"}) {
    press(*findButton(*page, "OneID orqali kirish"));
    ASSERT_TRUE(h.until([&] { return findEntry(h.frame(), "Kod") != nullptr; }));
    type(*findEntry(h.frame(), "Kod"), code);
    press(*findButton(h.frame(), "Kirish"));
    ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
  }
  ASSERT_TRUE(h.until([&] { return findText(*page, "Kod eskirgan.") != nullptr; }));
  EXPECT_EQ(h.server.requests().size(), 1u);  // the blank code was never sent
  EXPECT_EQ(h.navigator().top(), page);
}

// The two scripted answers are used in order. The dialog's e-mail starts as the trimmed login text
// each time. The 422 shows a fixed text rather than the server's message.
TEST_F(LoginTest, ForgottenPasswordDialogStartsWithTheLoginText) {
  h.server.on("POST", "/api/v1/auth/forgot-password", {ScriptedResponse::json(200, Json::object()),
                                                        ScriptedResponse::json(422, Json{{"message", "x"}})});
  open();
  fill("  familiya.ism  ", "");
  for (const char* expected : {"Tiklash havolasi yuborildi", "Yuborib bo'lmadi. Keyinroq urining."}) {
    press(*findButton(*page, "Parolni unutdingizmi?"));
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Parolni tiklash") != nullptr; }));
    Gtk::Entry* email = findEntry(h.frame(), LoginPage::kExampleEmail);
    ASSERT_NE(email, nullptr);
    EXPECT_EQ(email->get_text(), "familiya.ism");
    press(*findButton(h.frame(), "Yuborish"));
    EXPECT_TRUE(h.until([&] { return h.message() == expected; })) << expected;
    EXPECT_EQ(h.server.last().bodyJson(), (Json{{"email", "familiya.ism"}}));
  }
}

}  // namespace
}  // namespace vm::test
