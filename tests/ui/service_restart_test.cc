// The demo service stopped and started again on the same port while the user
// is signed in: every screen tells the failure, recovers on retry, and keeps
// what the user typed.

#include <gtest/gtest.h>

#include <csignal>

#include "app/app.h"
#include "core/widgets/chat_composer.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/profile/cv_form.h"
#include "features/profile/profile_edit_page.h"
#include "features/results/result_detail_page.h"
#include "features/shell/home_shell.h"
#include "features/support/support_page.h"
#include "support/devserver_process.h"
#include "support/test_paths.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// These texts are matched exactly. kNoNetwork is also compared with the message bar's text in the
// forms test.
constexpr const char* kNoNetwork = "Internet aloqasi yo'q yoki server javob bermadi.";
constexpr const char* kLoadFailed = "Ma'lumotni yuklab bo'lmadi";
constexpr const char* kRetry = "Qayta urinish";
// The demo service signs this token in as its demo user from the start, so
// the session outlives a restart.
constexpr const char* kDemoToken = "demo-token-dilnoza";

// The service starts on port 0. The port it actually got is kept so that a restart can reuse it,
// and the client's fixed baseUrl then reaches the new process.
struct ServiceRestart : ::testing::Test {
  // service is declared before port and baseUrl, so their initializers read from a process that is
  // already running. Reordering these members would break that.
  std::unique_ptr<DevServerProcess> service =
      std::make_unique<DevServerProcess>(::vm::test::devserverProgram(), std::vector<std::string>{"--port", "0"});
  const uint16_t port = service->port();
  const std::string baseUrl = service->baseUrl();
  ApiClient client{{baseUrl, 5000, 5000}, TokenStore::instance()};
  ApiRepository repo{client};
  VelmoraApp* app = nullptr;
  std::unique_ptr<TestWindow> win;

  void SetUp() override {
    // The token is saved before the app is built, so the app starts signed in and goes to the home
    // shell, which is awaited for up to 10000.
    waitFor(TokenStore::instance().save(kDemoToken));
    app = new VelmoraApp(repo);
    win = std::make_unique<TestWindow>(app);
    ASSERT_TRUE(pumpFor([&] { return dynamic_cast<HomeShell*>(nav().top()) != nullptr; }, 10000));
    settle(100);
  }
  void TearDown() override {
    // The window is destroyed before the token is cleared.
    win.reset();
    waitFor(TokenStore::instance().clear());
  }

  Navigator& nav() { return app->frame().navigator(); }
  void stopService() {
    // After the reset, service is null until startService runs. port and baseUrl keep the values
    // from the first start.
    service->stop(SIGTERM);
    service.reset();
  }
  void startService() {
    service = std::make_unique<DevServerProcess>(::vm::test::devserverProgram(),
                                                 std::vector<std::string>{"--port", std::to_string(port)});
  }
  std::string message() { return app->frame().messageBar().currentText(); }
  // Joins the shown texts for failure messages; for example, {"a","b"} gives " | a | b".
  static std::string texts(Gtk::Widget& w) {
    std::string out;
    for (const auto& t : shownTexts(w)) out += " | " + t;
    return out;
  }
};

// Shows the failure with its explanation and a retry, then the data once the service is back.
void expectFailsThenRecovers(ServiceRestart& t, Gtk::Widget& where, const std::function<void()>& restart,
                             const std::string& name) {
  // The steps run in this order: the error view appears, the explanation is checked, the service
  // is restarted, and only then is retry pressed, so the retry reaches a live service.
  ASSERT_TRUE(pumpFor([&] { return findText(where, kLoadFailed) != nullptr; }))
      << name << " shows no error view:" << ServiceRestart::texts(where);
  EXPECT_NE(findText(where, kNoNetwork), nullptr) << name << ServiceRestart::texts(where);
  restart();
  Gtk::Button* retry = findButton(where, kRetry);
  ASSERT_NE(retry, nullptr) << name;
  press(*retry);
  // Recovery means that neither the load-failed text nor the retry button is left on screen.
  EXPECT_TRUE(pumpFor([&] { return findText(where, kLoadFailed) == nullptr && findButton(where, kRetry) == nullptr; }))
      << name << " did not recover:" << ServiceRestart::texts(where);
}

TEST_F(ServiceRestart, EveryScreenTellsTheFailureAndRecoversOnRetry) {
  // The results are fetched while the service is up, so the detail case opens a real id.
  const auto results = waitFor(repo.results());
  ASSERT_FALSE(results.empty());
  struct Case {
    std::string name;
    std::function<Screen*()> make;  // nullptr: by its route
  };
  std::vector<Case> cases = {
      {"/contests", nullptr},       {"/results", nullptr},  {"/attendance-history", nullptr},
      {"/support", nullptr},        {"/notifications", nullptr}, {"/sessions", nullptr},
      {"/profile-edit", nullptr},   {"/record", nullptr},
      {"result", [this, id = results.front().id] { return new ResultDetailPage(repo, id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The service is stopped before each screen is pushed, so the screen's first load fails. The
    // helper starts the service again before the retry.
    stopService();
    if (c.make)
      (void)nav().push(c.make());
    else
      (void)nav().pushNamed(c.name);
    Screen* screen = nav().top();
    expectFailsThenRecovers(*this, *screen, [&] { startService(); }, c.name);
    // The screen is popped and the loop settles before the next case stops the service again.
    nav().pop();
    settle(50);
  }
}

TEST_F(ServiceRestart, EveryTabTellsTheFailureAndRecoversOnRetry) {
  // The service is stopped before /home is pushed, so the first load of every tab fails.
  stopService();
  (void)nav().pushNamed("/home");
  auto* shell = dynamic_cast<HomeShell*>(nav().top());
  ASSERT_NE(shell, nullptr);
  // Every tab's first load fails before the service is back.
  auto failed = [&](int tab) {
    return !findAll(*shell->page(tab), [](Gtk::Widget& w) { return visibleText(w) == kLoadFailed; }, false).empty();
  };
  for (int tab = 0; tab < HomeShell::kTabs; ++tab)
    ASSERT_TRUE(pumpFor([&] { return failed(tab); })) << "tab " << tab << texts(*shell->page(tab));
  startService();
  for (int tab = 0; tab < HomeShell::kTabs; ++tab) {
    SCOPED_TRACE(tab);
    // The tab is selected and left to settle before its error view is checked.
    shell->select(tab);
    settle(200);
    expectFailsThenRecovers(*this, *shell->page(tab), [] {}, "tab " + std::to_string(tab));
  }
}

// A form filled in while the service is down: the failure is told, nothing
// typed is lost, and the same press succeeds once the service is back.
TEST_F(ServiceRestart, TypedFormsSurviveTheOutageAndGoThroughAfterwards) {
  struct Form {
    std::string route;
    std::function<bool(Screen&)> ready;  // loaded and waiting for input
    std::function<void(Screen&)> fill;
    std::function<bool(Screen&)> kept;      // what was typed is all there
    std::function<void(Screen&)> send;
    std::function<bool(Screen&)> refused;   // the failure is shown
    std::function<bool(Screen&)> accepted;  // the service took it
  };
  // Takes the first ChatComposer on the screen; at() throws if there is none.
  auto composer = [](Screen& s) -> ChatComposer& {
    return *dynamic_cast<ChatComposer*>(
        findAll(s, [](Gtk::Widget& w) { return dynamic_cast<ChatComposer*>(&w) != nullptr; }).at(0));
  };
  // Used only for /profile-edit, whose top screen is a ProfileEditPage.
  auto cv = [](Screen& s) -> CvForm& { return *static_cast<ProfileEditPage&>(s).form(); };
  const std::string note = "Ta'til jadvali qachon chiqadi?";
  const std::vector<Form> forms = {
      {"/support", [](Screen& s) { return !static_cast<SupportPage&>(s).loading(); },
       [&](Screen& s) { composer(s).setText(note); },
       [&](Screen& s) { return composer(s).text() == note; },
       [&](Screen& s) { press(composer(s).sendButton()); },
       [&](Screen&) { return message() == kNoNetwork; },
       [&](Screen& s) { return composer(s).text().empty() && findText(s, note) != nullptr; }},
      {"/change-password", [](Screen& s) { return findEntry(s, "Joriy parol") != nullptr; },
       [](Screen& s) {
         type(*findEntry(s, "Joriy parol"), "Velmora2026");
         type(*findEntry(s, "Yangi parol"), "Yangi-parol-2026");
         type(*findEntry(s, "Yangi parolni tasdiqlang"), "Yangi-parol-2026");
       },
       [](Screen& s) {
         return findEntry(s, "Joriy parol")->get_text() == "Velmora2026" &&
                findEntry(s, "Yangi parol")->get_text() == "Yangi-parol-2026" &&
                findEntry(s, "Yangi parolni tasdiqlang")->get_text() == "Yangi-parol-2026";
       },
       [](Screen& s) { press(*findButton(s, "Saqlash")); },
       [](Screen& s) { return findText(s, kNoNetwork) != nullptr; },
       [&](Screen&) { return message() == "Parol o'zgartirildi"; }},
      {"/profile-edit", [](Screen& s) { return static_cast<ProfileEditPage&>(s).form() != nullptr; },
       [&](Screen& s) { type(*cv(s).field("phone").entry(), "+998 93 555 12 34"); },
       [&](Screen& s) { return cv(s).field("phone").entry()->get_text() == "+998 93 555 12 34"; },
       [](Screen& s) { press(*findButton(s, "Saqlash")); },
       [&](Screen&) { return message() == kNoNetwork; },
       [&](Screen&) { return message() == "Saqlandi (qoralama)"; }},
  };
  for (const auto& f : forms) {
    SCOPED_TRACE(f.route);
    (void)nav().pushNamed(f.route);
    Screen* screen = nav().top();
    ASSERT_TRUE(pumpFor([&] { return f.ready(*screen); })) << texts(*screen);
    settle(100);
    f.fill(*screen);
    // The service is stopped only after the form has loaded and been filled, so only the send
    // fails.
    stopService();
    f.send(*screen);
    // The failure is awaited first; the typed values are checked only once it is shown.
    ASSERT_TRUE(pumpFor([&] { return f.refused(*screen); })) << texts(*screen) << " / " << message();
    EXPECT_TRUE(f.kept(*screen));
    // After the restart and a short settle, the same press is repeated.
    startService();
    settle(100);
    f.send(*screen);
    EXPECT_TRUE(pumpFor([&] { return f.accepted(*screen); })) << message();  // the page may have closed
    while (nav().depth() > 1) nav().pop();
    settle(100);
  }
}

}  // namespace
}  // namespace vm::test
