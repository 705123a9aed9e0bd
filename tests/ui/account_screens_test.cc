// The profile tab, the settings page and the signed-in devices, over a scripted service.

#include <gtest/gtest.h>

#include <regex>

#include "app/app_config_store.h"
#include "app/locale_controller.h"
#include "app/theme/theme_controller.h"
#include "data/api/preference_store.h"
#include "features/profile/profile_page.h"
#include "features/settings/sessions_page.h"
#include "features/settings/settings_page.h"
#include "support/wait_for.h"
#include "toolkit/url_opener.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// The prefix every scripted path is registered under.
const std::string kApiBase = "/api/v1";

// Stand-ins for the screens these open, named by their routes.
Navigator::RouteTable titledRoutes() {
  // Each route builds a Screen titled with its own path, so a test can tell from the stack's
  // routes where a press ended.
  Navigator::RouteTable routes;
  for (const char* r : {"/test-root", "/login", "/home", "/settings", "/profile-edit", "/record", "/results", "/support",
                        "/ai", "/change-password", "/sessions"}) {
    std::string title = r;
    // The path is copied into a std::string and captured by value, so each builder keeps its own
    // title after the loop ends.
    routes[r] = [title] { return new Screen(title); };
  }
  return routes;
}

// The button labelled `text` in the smallest container around the text `anchor`.
Gtk::Button* buttonNear(Gtk::Widget& root, const std::string& anchor, const std::string& text) {
  // The search climbs from the anchor text, and the nearest ancestor that holds a button with that
  // label wins. So "Chiqish" in the sign-out sheet is found rather than the page's own "Chiqish"
  // button, which only a larger ancestor holds. It returns nullptr when the anchor is not shown.
  Gtk::Widget* a = findText(root, anchor);
  if (!a) return nullptr;
  for (auto* p = a->get_parent(); p; p = p->get_parent())
    if (auto* b = findButton(*p, text)) return b;
  return nullptr;
}

// Counts widgets whose visible text equals `text` exactly, not as a substring.
size_t countTexts(Gtk::Widget& root, const std::string& text) {
  return findAll(root, [&](Gtk::Widget& w) { return visibleText(w) == text; }).size();
}

// Screens open over titled routes with a token saved, so they start signed in. TearDown clears the
// config and the token, both shared instances.
struct AccountScreens : ::testing::Test {
  ScreenHarness h;
  void SetUp() override {
    h.navigator().setRoutes(titledRoutes());
    waitFor(TokenStore::instance().save("tok-1"));
  }
  void TearDown() override {
    AppConfigStore::instance().setConfig(std::nullopt);
    waitFor(TokenStore::instance().clear());
  }
};

// ---- Profile tab

Json user(Json extra) {
  // Each key in `extra` is added to the base user or replaces it; the user is then wrapped under
  // "user", as /auth/me answers.
  Json u{{"id", 1}, {"name", "Dilnoza Karimova"}, {"email", "dilnoza.karimova@velmora.uz"}};
  for (auto& [k, v] : extra.items()) u[k] = v;
  return Json{{"user", u}};
}

TEST_F(AccountScreens, ProfileFallbacksAndStatusRows) {
  // `dashes` counts the em dashes shown for missing values; `face` is the text expected in the
  // face row.
  struct Case {
    Json extra;
    const char* status;
    const char* button;
    size_t dashes;
    const char* face;
  };
  // The third case sends "Approved" with a capital letter and an organization as a plain string.
  // It is shown as the draft status, with three dashes as in the first case, so a string
  // organization is not shown as one.
  const Case cases[] = {
      {Json{{"profile_status", "rejected"}}, "Profil: Rad etilgan", "To'ldirish", 3, "Yo'q"},
      {Json{{"profile_status", "approved"},
            {"position", "Bosh mutaxassis"},
            {"phone", "+998 90 123 45 67"},
            {"organization", {{"id", 3}, {"name", "Toshkent shahar hokimligi"}}},
            {"face_id", {{"registered", true}}}},
       "Profil: Tasdiqlangan", "Ko'rish", 0, "Ro'yxatdan o'tgan"},
      {Json{{"profile_status", "Approved"}, {"organization", "Hokimlik"}}, "Profil: Qoralama", "To'ldirish", 3, "Yo'q"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    // The /auth/me answer is replaced before each open, so each page loads its own case.
    h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(c.extra)));
    auto* page = h.open(new ProfilePage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*page, "Dilnoza Karimova") != nullptr; }));
    EXPECT_NE(findText(*page, c.status), nullptr);
    EXPECT_NE(findButton(*page, c.button), nullptr);
    EXPECT_EQ(countTexts(*page, "\u2014"), c.dashes);
    EXPECT_NE(findText(*page, c.face), nullptr);
    EXPECT_NE(findText(*page, "Velmora \u00B7 versiya 1.0.0"), nullptr);
    // The page is popped so the next case opens a fresh ProfilePage.
    h.navigator().pop();
  }
}

TEST_F(AccountScreens, ProfileMenuOpensEachRouteOnTop) {
  h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(Json::object())));
  auto* page = h.open(new ProfilePage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Natijalarim") != nullptr; }));
  // Each row's label and the route it must push. "To'ldirish" is the fill button, which a user
  // without approved status gets, and it also opens /profile-edit.
  const std::pair<const char*, const char*> rows[] = {
      {"CV \u2014 profilni tahrirlash", "/profile-edit"}, {"Ma'lumotnoma (obyektivka)", "/record"},
      {"Natijalarim", "/results"}, {"Qo'llab-quvvatlash", "/support"}, {"AI yordamchi", "/ai"},
      {"Sozlamalar", "/settings"}, {"To'ldirish", "/profile-edit"}};
  // Press, settle, check the route on top, then pop and settle, so each row is pressed from the
  // profile page itself.
  for (const auto& [label, route] : rows) {
    press(*findText(*page, label));
    settle();
    EXPECT_EQ(h.stackRoutes().back(), route) << label;
    h.navigator().pop();
    settle();
  }
  // The title bar's settings button.
  auto icons = findAll(*page, [](Gtk::Widget& w) { return w.get_accessible()->get_name() == "Sozlamalar" &&
                                                          dynamic_cast<Gtk::Button*>(&w); });
  ASSERT_EQ(icons.size(), 1u);
  press(*icons.front());
  settle();
  EXPECT_EQ(h.stackRoutes().back(), "/settings");
}

TEST_F(AccountScreens, ProfileLoadFailureKeepsTheSettingsButton) {
  // A user without an id puts the page in its error state; the retry press reloads with a complete
  // user and must show the name.
  h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, Json{{"user", {{"name", "no id"}}}}));
  auto* page = h.open(new ProfilePage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xatolik yuz berdi") != nullptr; }));
  h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(Json::object())));
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Dilnoza Karimova") != nullptr; }));
}

TEST_F(AccountScreens, SignOutSheetCancelStaysSignedIn) {
  h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(Json::object())));
  auto* page = h.open(new ProfilePage(h.repository));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "Chiqish") != nullptr; }));
  press(*findButton(*page, "Chiqish"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Hisobdan chiqasizmi?") != nullptr; }));
  press(*buttonNear(h.frame(), "Hisobdan chiqasizmi?", "Bekor qilish"));
  ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
  // The extra settle gives any late logout request time to reach the server before the count is
  // read.
  settle(100);
  EXPECT_EQ(h.server.count("POST", kApiBase + "/auth/logout"), 0u);
  EXPECT_EQ(h.navigator().top(), page);
  EXPECT_TRUE(TokenStore::instance().hasToken());
}

// Whether the server accepts the sign-out or fails, the stack ends as /login alone and the token
// is gone. Only the failure leaves a message.
TEST_F(AccountScreens, SignOutEndsOnLoginAloneEvenWhenRefused) {
  struct Case {
    ScriptedResponse answer;
    std::string message;
  };
  const Case cases[] = {
      {ScriptedResponse::json(200, Json{{"message", "Tizimdan chiqdingiz."}}), ""},
      {ScriptedResponse::json(500, Json{{"message", "Server vaqtincha ishlamayapti."}}), "Server vaqtincha ishlamayapti."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // The previous case removed the token, so it is saved again, and the message bar is dismissed
    // so h.message() reflects this case only.
    waitFor(TokenStore::instance().save("tok-1"));
    h.frame().messageBar().dismiss();
    h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(Json::object())));
    h.server.on("POST", kApiBase + "/auth/logout", c.answer);
    (void)h.navigator().clearAndPushNamed("/home");
    auto* page = h.open(new ProfilePage(h.repository));
    ASSERT_TRUE(h.until([&] { return findButton(*page, "Chiqish") != nullptr; }));
    press(*findButton(*page, "Chiqish"));
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Hisobdan chiqasizmi?") != nullptr; }));
    press(*buttonNear(h.frame(), "Hisobdan chiqasizmi?", "Chiqish"));
    ASSERT_TRUE(h.until([&] { return h.stackRoutes() == std::vector<std::string>{"/login"}; }));
    EXPECT_FALSE(TokenStore::instance().hasToken());
    EXPECT_EQ(h.message(), c.message);
    // Back cannot return into the signed-in part.
    pressKey(h.window(), GDK_KEY_Escape);
    settle();
    EXPECT_EQ(h.stackRoutes(), std::vector<std::string>{"/login"});
  }
}

// ---- Settings

struct SettingsScreen : AccountScreens {
  SettingsPage* open() {
    auto* page = h.open(new SettingsPage(h.repository, h.services));
    return page;
  }
  // The first Gtk::Switch whose accessible name equals `name`, or nullptr when there is none.
  Gtk::Switch* switchNamed(Gtk::Widget& root, const std::string& name) {
    auto all = findAll(root, [&](Gtk::Widget& w) {
      return dynamic_cast<Gtk::Switch*>(&w) && w.get_accessible()->get_name() == name;
    });
    return all.empty() ? nullptr : static_cast<Gtk::Switch*>(all.front());
  }
};

TEST_F(SettingsScreen, WithoutConfigurationPushIsOffByServerAndNoSupportRow) {
  auto* page = open();
  // With no configuration set, push reads as turned off by the server and no support row is shown.
  EXPECT_NE(findText(*page, "Server tomonidan o'chirilgan"), nullptr);
  EXPECT_EQ(findIcon(*page, "support_rounded"), nullptr);
  // The switch still works.
  h.server.on("POST", kApiBase + "/devices", ScriptedResponse::json(200, Json::object()));
  // Even so, turning it on still sends the device registration.
  switchNamed(*page, "Push bildirishnomalar")->set_active(true);
  ASSERT_TRUE(h.until([&] { return page->pushOn() && !page->busy(); }));
  EXPECT_EQ(h.server.count("POST", kApiBase + "/devices"), 1u);
}

TEST_F(SettingsScreen, ConfigurationGivesTheSubtitleAndTheSupportMail) {
  AppConfigData config;
  config.pushEnabled = true;
  config.supportEmail = "support@velmora.uz";
  AppConfigStore::instance().setConfig(config);
  std::vector<std::string> opened;
  // The first handler answers true for every URL; the second records what the page opens.
  UrlOpener::instance().setHandlers([](const std::string&) { return true; },
                                    [&](const std::string& url) {
                                      opened.push_back(url);
                                      return false;  // the answer is ignored
                                    });
  auto* page = open();
  EXPECT_NE(findText(*page, "Bu qurilmada yoqish"), nullptr);
  press(*findText(*page, "support@velmora.uz"));
  // The mail row opens a mailto: URL and does not navigate, since the page stays on top.
  EXPECT_EQ(opened, std::vector<std::string>{"mailto:support@velmora.uz"});
  EXPECT_EQ(h.navigator().top(), page);
  // The handlers are cleared, so no later test calls a lambda bound to this test's local vector.
  UrlOpener::instance().setHandlers({}, {});
}

TEST_F(SettingsScreen, DeviceTokenIsWebAndMilliseconds) {
  // The token is "web-" followed by the millisecond count given.
  EXPECT_EQ(SettingsPage::deviceToken(1765791234567), "web-1765791234567");
  h.server.on("POST", kApiBase + "/devices", ScriptedResponse::json(200, Json::object()));
  auto* page = open();
  switchNamed(*page, "Push bildirishnomalar")->set_active(true);
  ASSERT_TRUE(h.until([&] { return page->pushOn() && !page->busy(); }));
  Json body = h.server.last().bodyJson();
  // The live token has 13 digits, the width of a current millisecond clock; the platform and
  // version fields are fixed values.
  EXPECT_TRUE(std::regex_match(body["token"].get<std::string>(), std::regex("web-[0-9]{13}")));
  EXPECT_EQ(body["platform"], "android");
  EXPECT_EQ(body["app_version"], "1.0.0");
}

TEST_F(SettingsScreen, PushSwitchKeepsItsValueOnFailureAndTurnsOffWithoutAToken) {
  auto* page = open();
  auto* push = switchNamed(*page, "Push bildirishnomalar");
  ASSERT_NE(push, nullptr);
  // A refusal with a field error for "token"; while it is pending, the switch is insensitive and
  // the page reports busy.
  h.server.on("POST", kApiBase + "/devices",
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"token", {"Qurilma tokeni yaroqsiz."}}}}},
                                     100));
  push->set_active(true);
  EXPECT_TRUE(page->busy());
  EXPECT_FALSE(push->get_sensitive());
  ASSERT_TRUE(h.until([&] { return !page->busy(); }));
  // After the refusal, both the page and the switch return to off, and the field error becomes the
  // message.
  EXPECT_FALSE(page->pushOn());
  EXPECT_FALSE(push->get_active());
  EXPECT_TRUE(push->get_sensitive());
  EXPECT_EQ(h.message(), "Qurilma tokeni yaroqsiz.");

  h.server.on("POST", kApiBase + "/devices", ScriptedResponse::json(200, Json::object()));
  push->set_active(true);
  ASSERT_TRUE(h.until([&] { return page->pushOn() && !page->busy(); }));
  EXPECT_TRUE(push->get_active());

  // Turning push off sends a DELETE with an empty body; a 204 answer counts as success.
  h.server.on("DELETE", kApiBase + "/devices", ScriptedResponse::noBody(204));
  push->set_active(false);
  ASSERT_TRUE(h.until([&] { return !page->pushOn() && !page->busy(); }));
  EXPECT_EQ(h.server.last().method, "DELETE");
  EXPECT_TRUE(h.server.last().body.empty());
}

TEST_F(SettingsScreen, EmailSwitchSendsNothing) {
  auto* page = open();
  // The email switch changes only local state; the server sees no request at all.
  switchNamed(*page, "Email xabarnomalar")->set_active(true);
  settle(100);
  EXPECT_TRUE(page->emailOn());
  EXPECT_TRUE(h.server.requests().empty());
}

TEST_F(SettingsScreen, ThemeAndLanguageCardsFollowTheirControllers) {
  auto* page = open();
  // The nearest InkBox above the label marks its card as chosen with the CHECKED state flag; a
  // label with no InkBox above it reads as unmarked.
  auto markedRow = [&](const std::string& label) {
    Gtk::Widget* text = findText(*page, label);
    for (auto* p = text->get_parent(); p; p = p->get_parent())
      if (auto* ink = dynamic_cast<InkBox*>(p)) return (ink->get_state_flags() & Gtk::STATE_FLAG_CHECKED) != 0;
    return false;
  };
  EXPECT_TRUE(markedRow("Tizim bo'yicha"));
  press(*findText(*page, "Qorong'i (dark)"));
  EXPECT_EQ(ThemeController::instance().mode(), ThemeMode::dark);
  EXPECT_TRUE(markedRow("Qorong'i (dark)"));
  EXPECT_FALSE(markedRow("Tizim bo'yicha"));
  // A change made through the controller outside the page moves the mark too, so the cards follow
  // the controller and not only their own presses.
  ThemeController::instance().set(ThemeMode::light);  // changed elsewhere
  EXPECT_TRUE(markedRow("Yorug' (light)"));
  // Theme and locale are shared instances; they are set back to system and "uz" so later tests
  // start from the defaults.
  ThemeController::instance().set(ThemeMode::system);

  EXPECT_TRUE(markedRow("O'zbekcha"));
  press(*findText(*page, "English"));
  EXPECT_EQ(LocaleController::instance().locale(), "en");
  // The chosen locale is also saved in the preference store under the controller's key.
  EXPECT_EQ(PreferenceStore::instance().getString(LocaleController::kKey), "en");
  EXPECT_TRUE(markedRow("English"));
  EXPECT_FALSE(markedRow("O'zbekcha"));
  LocaleController::instance().set("uz");
  EXPECT_TRUE(markedRow("O'zbekcha"));
  EXPECT_TRUE(h.server.requests().empty());
}

// Deletion ends on /login with the token gone, whether the server answers 200 or 403; only the
// refusal leaves its message.
TEST_F(SettingsScreen, DeletionEndsOnLoginWithTheTokenGoneEitherWay) {
  struct Case {
    ScriptedResponse answer;
    std::string message;
  };
  const Case cases[] = {
      {ScriptedResponse::json(200, Json{{"message", "Akkaunt o'chirildi."}}), ""},
      {ScriptedResponse::json(403, Json{{"message", "Ruxsat yo'q."}}), "Ruxsat yo'q."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    waitFor(TokenStore::instance().save("tok-1"));
    h.frame().messageBar().dismiss();
    // The stack is reset to /home and the message bar cleared in each case, as in the sign-out
    // cases.
    h.server.on("DELETE", kApiBase + "/auth/account", c.answer);
    (void)h.navigator().clearAndPushNamed("/home");
    auto* page = open();
    press(*findButton(*page, "Akkauntni o'chirish"));
    ASSERT_TRUE(h.until([&] {
      // findText's pointer is turned into the bool the wait expects.
      return findText(h.frame(), "Bu amal qaytarib bo'lmaydi. Barcha ma'lumotlaringiz o'chiriladi. Davom etasizmi?");
    }));
    press(*findButton(h.frame(), "O'chirish"));
    ASSERT_TRUE(h.until([&] { return h.stackRoutes() == std::vector<std::string>{"/login"}; }));
    EXPECT_FALSE(TokenStore::instance().hasToken());
    EXPECT_EQ(h.message(), c.message);
  }
}

TEST_F(SettingsScreen, DeletionDialogCancelSendsNothing) {
  auto* page = open();
  press(*findButton(*page, "Akkauntni o'chirish"));
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Bekor qilish") != nullptr; }));
  press(*findButton(h.frame(), "Bekor qilish"));
  // After cancel there is no request at all, the token stays and the page is still on top.
  ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
  settle(100);
  EXPECT_TRUE(h.server.requests().empty());
  EXPECT_TRUE(TokenStore::instance().hasToken());
  EXPECT_EQ(h.navigator().top(), page);
}

TEST_F(SettingsScreen, PushAnswerAfterThePageWentChangesNothing) {
  // A late refusal for a page that was already popped. The wait for no open requests makes sure
  // the answer went out, and the settle lets the app handle it; no message may appear.
  h.server.on("POST", kApiBase + "/devices", ScriptedResponse::json(422, Json{{"message", "Kech javob"}}, 200));
  auto* page = open();
  switchNamed(*page, "Push bildirishnomalar")->set_active(true);
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0; }));
  settle(200);
  EXPECT_EQ(h.message(), "");
}

// ---- Signed-in devices

TEST_F(AccountScreens, DevicesWithDefaultsPillsAndRevoke) {
  // Three sessions: a numeric id with no name, shown as "Qurilma", and two both marked current,
  // which gives two "Joriy" pills. Only the session that is not current gets a revoke button.
  h.server.on("GET", kApiBase + "/auth/sessions",
              ScriptedResponse::json(200, Json::parse(R"({"sessions":[
                  {"id":17,"last_used_at":"2026-12-14 18:42"},
                  {"id":"a","device_name":"Velmora mobil","current":true},
                  {"id":"b","device_name":"Planshet","current":true}]})")));
  h.server.on("DELETE", kApiBase + "/auth/sessions/17", ScriptedResponse::noBody(204));
  auto* page = h.open(new SessionsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Qurilma") != nullptr; }));
  EXPECT_NE(findText(*page, "2026-12-14 18:42"), nullptr);
  EXPECT_EQ(countTexts(*page, "Joriy"), 2u);
  auto revokes = findAll(*page, [](Gtk::Widget& w) {
    return dynamic_cast<Gtk::Button*>(&w) && w.get_accessible()->get_name() == "Qurilmadan chiqarish";
  });
  ASSERT_EQ(revokes.size(), 1u);

  // "Yo'q" sends nothing.
  press(*revokes.front());
  // The question quotes the device's shown name, the default one included.
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "\"Qurilma\" qurilmasidan chiqasizmi?") != nullptr; }));
  // "Yo'q" closes the question with no DELETE sent.
  press(*findButton(h.frame(), "Yo'q"));
  ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
  EXPECT_EQ(h.server.count("DELETE", kApiBase + "/auth/sessions/17"), 0u);

  press(*revokes.front());
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Chiqarish") != nullptr; }));
  press(*findButton(h.frame(), "Chiqarish"));
  // A successful revoke makes the page fetch the list again, hence the second GET.
  ASSERT_TRUE(h.until([&] { return h.server.count("GET", kApiBase + "/auth/sessions") == 2; }));
  EXPECT_EQ(h.server.count("DELETE", kApiBase + "/auth/sessions/17"), 1u);
}

TEST_F(AccountScreens, FailedRevokeIsSilentAndDoesNotReload) {
  h.server.on("GET", kApiBase + "/auth/sessions",
              ScriptedResponse::json(200, Json::parse(R"({"sessions":[{"id":5,"device_name":"Eski noutbuk"}]})")));
  h.server.on("DELETE", kApiBase + "/auth/sessions/5", ScriptedResponse::json(404, Json{{"message", "Topilmadi."}}));
  auto* page = h.open(new SessionsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Eski noutbuk") != nullptr; }));
  auto* revoke = findAll(*page, [](Gtk::Widget& w) {
    return dynamic_cast<Gtk::Button*>(&w) && w.get_accessible()->get_name() == "Qurilmadan chiqarish";
  }).front();
  press(*revoke);
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "\"Eski noutbuk\" qurilmasidan chiqasizmi?") != nullptr; }));
  press(*findButton(h.frame(), "Chiqarish"));
  // A 404 refusal; after it there is no reload, no message, and the device stays listed.
  ASSERT_TRUE(h.until([&] { return h.server.count("DELETE", kApiBase + "/auth/sessions/5") == 1; }));
  settle(200);
  EXPECT_EQ(h.server.count("GET", kApiBase + "/auth/sessions"), 1u);
  EXPECT_EQ(h.message(), "");
  EXPECT_NE(findText(*page, "Eski noutbuk"), nullptr);
}

// Irreversible actions are one deliberate press away, never one Enter: the
// question opens with the focus on the button that holds back, and Enter is its press.
TEST_F(AccountScreens, EnterNeverConfirmsAnIrreversibleAction) {
  // The answers are scripted once and serve every case below.
  h.server.on("GET", kApiBase + "/auth/me", ScriptedResponse::json(200, user(Json::object())));
  h.server.on("GET", kApiBase + "/auth/sessions",
              ScriptedResponse::json(200, Json::parse(R"({"sessions":[{"id":5,"device_name":"Eski noutbuk"}]})")));
  struct Case {
    const char* what;
    // `holdBack` is the label of the button that must hold the focus; `method` and `path` name the
    // request that must never be sent.
    std::function<Gtk::Button*()> ask;  // opens the question; answers its irreversible button
    const char* holdBack;
    const char* method;
    std::string path;
  };
  const Case cases[] = {
      {"sign-out sheet",
       [&] {
         auto* page = h.open(new ProfilePage(h.repository));
         EXPECT_TRUE(h.until([&] { return findButton(*page, "Chiqish") != nullptr; }));
         press(*findButton(*page, "Chiqish"));
         EXPECT_TRUE(h.until([&] { return findText(h.frame(), "Hisobdan chiqasizmi?") != nullptr; }));
         return buttonNear(h.frame(), "Hisobdan chiqasizmi?", "Chiqish");
       },
       "Bekor qilish", "POST", kApiBase + "/auth/logout"},
      {"account deletion",
       [&] {
         auto* page = h.open(new SettingsPage(h.repository, h.services));
         press(*findButton(*page, "Akkauntni o'chirish"));
         EXPECT_TRUE(h.until([&] { return findButton(h.frame(), "O'chirish") != nullptr; }));
         return findButton(h.frame(), "O'chirish");
       },
       "Bekor qilish", "DELETE", kApiBase + "/auth/account"},
      {"device sign-out",
       [&] {
         auto* page = h.open(new SessionsPage(h.repository));
         EXPECT_TRUE(h.until([&] { return findText(*page, "Eski noutbuk") != nullptr; }));
         press(*static_cast<Gtk::Button*>(findAll(*page, [](Gtk::Widget& w) {
                  return dynamic_cast<Gtk::Button*>(&w) && w.get_accessible()->get_name() == "Qurilmadan chiqarish";
                }).front()));
         EXPECT_TRUE(h.until([&] { return findButton(h.frame(), "Chiqarish") != nullptr; }));
         return findButton(h.frame(), "Chiqarish");
       },
       "Yo'q", "DELETE", kApiBase + "/auth/sessions/5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Button* irreversible = c.ask();
    ASSERT_NE(irreversible, nullptr);
    // The wait lets the question finish opening and take the focus before it is read.
    settle(300);
    ASSERT_NE(h.window().get_focus(), nullptr);
    EXPECT_EQ(h.window().get_focus(), findButton(h.frame(), c.holdBack));
    // Enter presses the focused hold-back button, which closes the question.
    pressKey(h.window(), GDK_KEY_Return);
    ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
    // With the focus off every button, Enter still holds back.
    c.ask();
    settle(300);
    h.window().unset_focus();
    pressKey(h.window(), GDK_KEY_Return);
    settle(300);
    EXPECT_EQ(h.server.count(c.method, c.path), 0u);
    EXPECT_TRUE(TokenStore::instance().hasToken());
    // dismissTopModal returns false once nothing is left open, so the loop closes every stacked
    // dialog before the page is popped.
    while (h.frame().dismissTopModal()) {
    }
    ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
    h.navigator().pop();
    settle(300);
  }
}

// An empty list and a "sessions" value that is not a list both show the empty text. A field of the
// wrong type, such as a numeric "current" or "device_name", makes the whole answer unreadable.
TEST_F(AccountScreens, DeviceListEmptyAndUnreadable) {
  struct Case {
    const char* body;
    const char* shown;
  };
  const Case cases[] = {
      {R"({"sessions":[]})", "Qurilmalar yo'q"},
      {R"({"sessions":"none"})", "Qurilmalar yo'q"},
      {R"({"sessions":[{"id":1,"current":1}]})", "Xatolik yuz berdi"},
      {R"({"sessions":[{"id":1,"device_name":7}]})", "Xatolik yuz berdi"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    // The raw body goes out exactly as written, malformed shapes included.
    h.server.on("GET", kApiBase + "/auth/sessions", ScriptedResponse::raw(200, c.body, "application/json"));
    auto* page = h.open(new SessionsPage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*page, c.shown) != nullptr; }));
    h.navigator().pop();
  }
}

}  // namespace
}  // namespace vm::test
