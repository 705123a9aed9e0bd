// Chosen answers survive a program that is killed mid-test: a copy of this
// test program takes the test against the demo service, chooses an answer
// that cannot get through, and is killed; the next start sends that answer
// before the first question shows.

#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "app/app.h"
#include "data/api/answer_journal.h"
#include "features/contests/runner.h"
#include "features/contests/test_session_page.h"
#include "features/shell/home_shell.h"
#include "support/devserver_process.h"
#include "support/holding_proxy.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

constexpr const char* kCrashChild = "VELMORA_TEST_CRASH_CHILD";
constexpr const char* kDemoToken = "demo-token-dilnoza";
constexpr int kContestsTab = 2;

// The program as the user has it, signed in, on the contests tab.
struct SignedInApp {
  ApiClient client;
  ApiRepository repo{client};
  VelmoraApp* app = nullptr;
  std::unique_ptr<TestWindow> win;

  explicit SignedInApp(const std::string& baseUrl) : client({baseUrl, 5000, 5000}, TokenStore::instance()) {
    waitFor(TokenStore::instance().save(kDemoToken));
    app = new VelmoraApp(repo);
    win = std::make_unique<TestWindow>(app);
  }
  ~SignedInApp() {
    win.reset();
    waitFor(TokenStore::instance().clear());
  }
  Navigator& nav() { return app->frame().navigator(); }

  // Starts the one test the demo user may start at once; the runner, once its questions show.
  contests::Runner* startTest() {
    if (!pumpFor([&] { return dynamic_cast<HomeShell*>(nav().top()) != nullptr; }, 15000)) return nullptr;
    static_cast<HomeShell*>(nav().top())->select(kContestsTab);
    Gtk::Button* start = nullptr;
    if (!pumpFor([&] { return (start = findButton(app->frame(), "Boshlash")) != nullptr; }, 10000)) return nullptr;
    press(*start);
    TestSessionPage* page = nullptr;
    pumpFor([&] { return (page = dynamic_cast<TestSessionPage*>(nav().top())) && page->runner(); }, 10000);
    return page ? page->runner() : nullptr;
  }
};

size_t lastIndexOf(const std::vector<std::string>& paths, const std::string& suffix) {
  size_t at = paths.size();
  for (size_t i = 0; i < paths.size(); ++i)
    if (g_str_has_suffix(paths[i].c_str(), suffix.c_str())) at = i;
  return at;
}

TEST(AnswersSurviveACrash, UnsentAnswerReachesTheServiceBeforeTheFirstQuestion) {
  DevServerProcess service(devserverProgram(), {"--port", "0"});
  HoldingProxy proxy(service.origin());
  proxy.setSwallowing("/answer");  // the first run's answer never gets through
  const std::string journals = AnswerJournal::defaultFolder();
  // This program's own state folder: what earlier cases left goes.
  for (const auto& name : entriesOf(journals)) g_unlink((journals + "/" + name).c_str());

  gchar* link = g_file_read_link("/proc/self/exe", nullptr);
  std::string self = link ? link : "";
  g_free(link);
  std::vector<std::string> args{self, "--gtest_filter=AnswersSurviveACrashChild.ChoosesAnAnswerAndWaits"};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, kCrashChild, proxy.baseUrl().c_str(), TRUE);
  env = g_environ_setenv(env, "VELMORA_TEST_STATE_HOME", g_get_user_state_dir(), TRUE);
  GPid child = 0;
  bool spawned = g_spawn_async(nullptr, argv.data(), env,
                               GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDOUT_TO_DEV_NULL), nullptr, nullptr,
                               &child, nullptr);
  g_strfreev(env);
  ASSERT_TRUE(spawned);
  // The answer is in the journal and on its way, held here: the program dies now.
  const bool chosen = pumpFor([&] { return proxy.open() == 1 && entriesOf(journals).size() == 1; }, 40000);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  g_spawn_close_pid(child);
  ASSERT_TRUE(chosen) << "the first run chose no answer";
  const std::string file = entriesOf(journals).front();  // session-<id>.json
  const std::string session = "/api/v1/sessions/" + file.substr(8, file.size() - 8 - 5);
  const size_t firstRun = proxy.paths().size();
  EXPECT_EQ(proxy.paths().back(), session + "/answer");

  proxy.setSwallowing("");
  SignedInApp again(proxy.baseUrl());
  contests::Runner* runner = again.startTest();
  ASSERT_NE(runner, nullptr);
  // By the time the first question shows, the answer has gone through (its
  // journal goes only once the service has it), after the questions came.
  const std::vector<std::string> paths(proxy.paths().begin() + long(firstRun), proxy.paths().end());
  const size_t questions = lastIndexOf(paths, session);
  const size_t answer = lastIndexOf(paths, session + "/answer");
  ASSERT_LT(questions, paths.size());
  ASSERT_LT(answer, paths.size()) << "the journaled answer was not sent again";
  EXPECT_LT(questions, answer);
  EXPECT_TRUE(entriesOf(journals).empty());
  EXPECT_TRUE(runner->chosen().empty());
}

TEST(AnswersSurviveACrashChild, ChoosesAnAnswerAndWaits) {
  const char* base = g_getenv(kCrashChild);
  if (!base) GTEST_SKIP() << "runs inside AnswersSurviveACrash";
  SignedInApp app(base);
  contests::Runner* runner = app.startTest();
  ASSERT_NE(runner, nullptr);
  pressKey(*app.win->window, GDK_KEY_1);
  ASSERT_EQ(runner->chosen().size(), 1u);
  // Killed while this waits.
  pumpFor([] { return false; }, 60000);
}

}  // namespace
}  // namespace vm::test
