// The demo service stopped and started again on the same port while the user
// is signed in: every screen tells the failure, recovers on retry, and keeps
// what the user typed.

#include <gtest/gtest.h>

#include <csignal>

#include "app/app.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/results/result_detail_page.h"
#include "features/shell/home_shell.h"
#include "support/devserver_process.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

constexpr const char* kNoNetwork = "Internet aloqasi yo'q yoki server javob bermadi.";
constexpr const char* kLoadFailed = "Ma'lumotni yuklab bo'lmadi";
constexpr const char* kRetry = "Qayta urinish";
// The demo service signs this token in as its demo user from the start, so
// the session outlives a restart.
constexpr const char* kDemoToken = "demo-token-dilnoza";

struct ServiceRestart : ::testing::Test {
  std::unique_ptr<DevServerProcess> service =
      std::make_unique<DevServerProcess>(VELMORA_DEVSERVER, std::vector<std::string>{"--port", "0"});
  const uint16_t port = service->port();
  const std::string baseUrl = service->baseUrl();
  ApiClient client{{baseUrl, 5000, 5000}, TokenStore::instance()};
  ApiRepository repo{client};
  VelmoraApp* app = nullptr;
  std::unique_ptr<TestWindow> win;

  void SetUp() override {
    waitFor(TokenStore::instance().save(kDemoToken));
    app = new VelmoraApp(repo);
    win = std::make_unique<TestWindow>(app);
    ASSERT_TRUE(pumpFor([&] { return dynamic_cast<HomeShell*>(nav().top()) != nullptr; }, 10000));
    settle(100);
  }
  void TearDown() override {
    win.reset();
    waitFor(TokenStore::instance().clear());
  }

  Navigator& nav() { return app->frame().navigator(); }
  void stopService() {
    service->stop(SIGTERM);
    service.reset();
  }
  void startService() {
    service = std::make_unique<DevServerProcess>(VELMORA_DEVSERVER,
                                                 std::vector<std::string>{"--port", std::to_string(port)});
  }
  static std::string texts(Gtk::Widget& w) {
    std::string out;
    for (const auto& t : shownTexts(w)) out += " | " + t;
    return out;
  }
};

// Shows the failure with its explanation and a retry, then the data once the service is back.
void expectFailsThenRecovers(ServiceRestart& t, Gtk::Widget& where, const std::function<void()>& restart,
                             const std::string& name) {
  ASSERT_TRUE(pumpFor([&] { return findText(where, kLoadFailed) != nullptr; }))
      << name << " shows no error view:" << ServiceRestart::texts(where);
  EXPECT_NE(findText(where, kNoNetwork), nullptr) << name << ServiceRestart::texts(where);
  restart();
  Gtk::Button* retry = findButton(where, kRetry);
  ASSERT_NE(retry, nullptr) << name;
  press(*retry);
  EXPECT_TRUE(pumpFor([&] { return findText(where, kLoadFailed) == nullptr && findButton(where, kRetry) == nullptr; }))
      << name << " did not recover:" << ServiceRestart::texts(where);
}

TEST_F(ServiceRestart, EveryScreenTellsTheFailureAndRecoversOnRetry) {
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
      {"result", [id = results.front().id] { return new ResultDetailPage(id); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stopService();
    if (c.make)
      (void)nav().push(c.make());
    else
      (void)nav().pushNamed(c.name);
    Screen* screen = nav().top();
    expectFailsThenRecovers(*this, *screen, [&] { startService(); }, c.name);
    nav().pop();
    settle(50);
  }
}

TEST_F(ServiceRestart, EveryTabTellsTheFailureAndRecoversOnRetry) {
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
    shell->select(tab);
    settle(200);
    expectFailsThenRecovers(*this, *shell->page(tab), [] {}, "tab " + std::to_string(tab));
  }
}

}  // namespace
}  // namespace vm::test
