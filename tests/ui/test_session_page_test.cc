// The timed test runner against a scripted service.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "app/desktop_actions.h"
#include "data/api/answer_journal.h"
#include "features/contests/runner.h"
#include "features/contests/test_session_page.h"
#include "support/temp_dir.h"
#include "ui/kit/accessibility.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Drives the timed test page against a scripted HTTP server for session 9, whose three endpoints
// are the question list, the per-answer post and the finish post. The Runner fixture scripts
// success replies for all three in SetUp, and tests override them before or after open(), which
// builds a TestSessionPage with the harness repository, a retry policy and a journal folder inside
// a temp directory. Tests then read state back through the runner (position, chosen options,
// remaining seconds, finishing), the recorded server requests, the harness message bar and the
// navigator stack. The journal tests check that each answer is kept on disk per session and
// account until the service acknowledges it, and on the next opening is either replayed or
// dropped.
const std::string kQuestions = "/api/v1/sessions/9";
const std::string kAnswer = "/api/v1/sessions/9/answer";
const std::string kFinish = "/api/v1/sessions/9/finish";

// Three questions: a choice, an oral one with an indicator, a choice.
Json threeQuestions(Json session = Json{{"id", 9}, {"seconds_per_question", 60}}) {
  // The third question carries a title instead of text, and WalksThroughTheQuestions expects that
  // title on screen.
  Json j = Json::parse(R"({"questions": [
      {"id": 101, "text": "Birinchi savol", "options": [{"id": 1011, "text": "Alfa"}, {"id": 1012, "text": "Beta"}]},
      {"id": 102, "text": "Og'zaki savol", "type": "oral", "indicator": "Kommunikatsiya"},
      {"id": 103, "title": "Uchinchi savol", "options": [{"id": 1031, "text": "Gamma"}, {"id": 1032, "text": "Delta"}]}
    ]})");
  // Passing a null Json leaves the session object out altogether, which
  // WithoutASessionObjectRunsAgainstSessionZero relies on.
  if (!session.is_null()) j["session"] = session;
  return j;
}

// gtest builds a fresh fixture for each test, so scripted routes, the harness and the journal
// folder never carry over between tests.
class Runner : public ::testing::Test {
 protected:
  ScreenHarness h;
  TempDir state;
  // Depends on state being declared above it, because members are initialized in declaration
  // order.
  const std::string journals = state.file("answers");

  void SetUp() override {
    // Registering the same method and path again later replaces these replies, which many tests do
    // to script failures or delays.
    h.server.on("GET", kQuestions, ScriptedResponse::json(200, threeQuestions()));
    h.server.on("POST", kAnswer, ScriptedResponse::json(200, Json{{"message", "Javob saqlandi."}}));
    h.server.on("POST", kFinish, ScriptedResponse::json(200, Json{{"session", {{"id", 9}, {"status", "completed"}}}}));
  }

  TestSessionPage* open(int64_t sessionId = 9) {
    TestSession s;
    s.id = sessionId;
    // The repository fills both constructor roles.
    page_ = h.open(new TestSessionPage({h.repository, h.repository}, s, RetryPolicy{4, 20}, journals));
    // The runner exists only once the question list has loaded and any journaled answers have been
    // replayed.
    h.until([&] { return page_->runner() != nullptr; });
    return page_;
  }
  contests::Runner& runner() { return *page_->runner(); }
  // On the last question the forward button reads Yakunlash instead of Keyingi, so this falls back
  // to it; it returns null if neither is present.
  Gtk::Button* forward() {
    auto* b = findButton(*page_, "Keyingi");
    return b ? b : findButton(*page_, "Yakunlash");
  }
  // ASSERT_NE only returns from this helper, so the calling test carries on after a missing
  // option.
  void choose(const std::string& option) {
    auto* w = findText(*page_, option);
    ASSERT_NE(w, nullptr) << option;
    press(*w);
  }
  // Bodies of every answer post in arrival order, retries included, so an answer retried three
  // times appears three times.
  std::vector<Json> answersSent() {
    std::vector<Json> out;
    for (const auto& r : h.server.requests())
      if (r.path == kAnswer) out.push_back(r.bodyJson());
    return out;
  }
  // Returns the request count when no request hit the path, so comparing against requests().size()
  // tells whether the path was ever called.
  size_t indexOf(const std::string& path) {
    const auto& rs = h.server.requests();
    for (size_t i = 0; i < rs.size(); ++i)
      if (rs[i].path == path) return i;
    return rs.size();
  }
  // True once the screen on top of the navigator is titled Natija, which a successful finish leads
  // to.
  bool onResult() { return h.navigator().top() && h.navigator().top()->title() == "Natija"; }
  // Session 9's journal as this account would read it.
  AnswerJournal journal(int64_t sessionId = 9) { return AnswerJournal(journals, sessionId, h.repository.accountKey()); }
  // The journal counts as present only while its file exists; an answer the service has
  // acknowledged is expected to leave no file behind.
  bool journaled() { return g_file_test(journal().path().c_str(), G_FILE_TEST_EXISTS); }

  // Set by open() or by tests that construct the page themselves.
  TestSessionPage* page_ = nullptr;
};

// One answer post body, shaped as answersSent() returns it.
Json answer(int64_t q, int64_t o) { return Json{{"question_id", q}, {"option_id", o}}; }

TEST_F(Runner, WalksThroughTheQuestions) {
  open();
  EXPECT_NE(findText(*page_, "Savol 1 / 3"), nullptr);
  EXPECT_NE(findText(*page_, "Kamera nazorati faol"), nullptr);
  EXPECT_EQ(findButton(*page_, "Orqaga"), nullptr);
  ASSERT_NE(forward(), nullptr);
  // On a choice question forward stays disabled until an option is chosen.
  EXPECT_FALSE(forward()->is_sensitive());

  choose("Beta");
  EXPECT_TRUE(forward()->is_sensitive());
  // Choosing posts the answer at once, not when moving forward.
  ASSERT_TRUE(h.until([&] { return answersSent().size() == 1; }));
  EXPECT_EQ(answersSent()[0], answer(101, 1012));

  press(*forward());
  EXPECT_NE(findText(*page_, "Savol 2 / 3"), nullptr);
  EXPECT_NE(findText(*page_, "Kommunikatsiya"), nullptr);
  EXPECT_NE(findText(*page_, "Og'zaki javob"), nullptr);
  EXPECT_NE(findButton(*page_, "Orqaga"), nullptr);
  // An oral question needs no answer to go on.
  EXPECT_TRUE(forward()->is_sensitive());
  press(*findButton(*page_, "Yozishni boshlash"));
  EXPECT_EQ(h.message(), "Video yozish \u2014 demo");

  press(*forward());
  EXPECT_NE(findText(*page_, "Uchinchi savol"), nullptr);
  EXPECT_NE(findButton(*page_, "Yakunlash"), nullptr);
  EXPECT_FALSE(forward()->is_sensitive());

  // Two steps back from the third question land on the first, which keeps its earlier choice and
  // so has forward enabled again.
  press(*findButton(*page_, "Orqaga"));
  press(*findButton(*page_, "Orqaga"));
  EXPECT_EQ(runner().position(), 0u);
  EXPECT_EQ(runner().chosen().at(101), 1012);
  EXPECT_TRUE(forward()->is_sensitive());
  EXPECT_EQ(answersSent().size(), 1u);  // nothing sent by moving
}

// The countdown starts at seconds_per_question and resets to it on every move, forward or back.
TEST_F(Runner, BackAndForwardRestartTheCountdown) {
  open();
  EXPECT_EQ(runner().remaining(), 60);
  // Waits for the first tick so that the reset after moving can be seen.
  ASSERT_TRUE(h.until([&] { return runner().remaining() < 60; }, 3000));
  choose("Alfa");
  press(*forward());
  EXPECT_EQ(runner().remaining(), 60);
  ASSERT_TRUE(h.until([&] { return runner().remaining() < 60; }, 3000));
  press(*findButton(*page_, "Orqaga"));
  EXPECT_EQ(runner().position(), 0u);
  EXPECT_EQ(runner().remaining(), 60);
}

TEST_F(Runner, TimerRunningOutMovesOnAndFinishesOnTheLast) {
  // With zero seconds per question the time is already out on arrival, so the page moves on by
  // itself and, after the last question, finishes with nothing chosen.
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, threeQuestions(Json{{"id", 9}, {"seconds_per_question", 0}})));
  open();
  EXPECT_NE(findText(*page_, "00:00"), nullptr);
  ASSERT_TRUE(h.until([&] { return runner().position() == 1; }, 3000));
  ASSERT_TRUE(h.until([&] { return onResult(); }, 5000));
  // An index below the request count means a finish post went out.
  EXPECT_LT(indexOf(kFinish), h.server.requests().size());
}

// A question with an empty option list cannot be answered: the key 1 selects nothing and Return
// does not advance.
TEST_F(Runner, EmptyOptionListKeepsForwardDisabled) {
  h.server.on("GET", kQuestions,
              ScriptedResponse::json(200, Json::parse(R"({"session": {"id": 9}, "questions": [
                  {"id": 1, "text": "Variantsiz", "options": []}, {"id": 2, "text": "Keyingisi"}]})")));
  open();
  EXPECT_FALSE(forward()->is_sensitive());
  pressKey(h.window(), GDK_KEY_1);
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_EQ(runner().position(), 0u);
  EXPECT_TRUE(runner().chosen().empty());
}

// Without a session object the runner posts answers for session 0 and still counts 60 seconds per
// question.
TEST_F(Runner, WithoutASessionObjectRunsAgainstSessionZero) {
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, threeQuestions(Json())));
  h.server.on("POST", "/api/v1/sessions/0/answer", ScriptedResponse::json(200, Json::object()));
  open();
  EXPECT_EQ(runner().remaining(), 60);
  choose("Alfa");
  ASSERT_TRUE(h.until([&] { return h.server.last().path == "/api/v1/sessions/0/answer"; }));
}

// Number keys pick options by position from 1, so 2 selects Beta; a key past the last option
// leaves the choice as it was, and Return moves forward.
TEST_F(Runner, KeysChooseAndGoForward) {
  open();
  pressKey(h.window(), GDK_KEY_2);
  EXPECT_EQ(runner().chosen().at(101), 1012);
  pressKey(h.window(), GDK_KEY_9);  // no ninth option
  EXPECT_EQ(runner().chosen().at(101), 1012);
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_EQ(runner().position(), 1u);
}

// Answers are sent one after another: the first is retried through the two 503 replies, and the
// later choices go out only after it succeeds.
TEST_F(Runner, AnswersReachTheServiceInOrderThroughFailures) {
  h.server.on("POST", kAnswer,
              std::vector<ScriptedResponse>{
                  ScriptedResponse::json(503, Json{{"message", "Xizmat vaqtincha ishlamayapti."}}),
                  ScriptedResponse::json(503, Json{{"message", "Xizmat vaqtincha ishlamayapti."}}),
                  ScriptedResponse::json(200, Json::object())});
  open();
  choose("Alfa");
  choose("Beta");  // chosen while the first is still failing
  press(*forward());
  press(*forward());
  choose("Delta");
  ASSERT_TRUE(h.until([&] { return answersSent().size() == 5; }));
  settle(100);
  // Three attempts for the first choice, then one post each for Beta and Delta.
  EXPECT_EQ(answersSent(), (std::vector<Json>{answer(101, 1011), answer(101, 1011), answer(101, 1011),
                                              answer(101, 1012), answer(103, 1032)}));
  // Retryable failures show no message.
  EXPECT_EQ(h.message(), "");  // retried quietly
}

TEST_F(Runner, FinishWaitsForASlowAnswer) {
  open();
  choose("Alfa");
  press(*forward());
  press(*forward());
  // From here answer replies are delayed, long enough to catch the finish still waiting.
  h.server.on("POST", kAnswer, ScriptedResponse::json(200, Json::object(), 400));
  choose("Gamma");
  press(*forward());
  EXPECT_TRUE(runner().finishing());
  EXPECT_NE(findText(*page_, "Natija hisoblanmoqda\u2026"), nullptr);
  // While the answer is still open on the server, no finish post may have been sent.
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 1; }));
  settle(100);
  EXPECT_EQ(indexOf(kFinish), h.server.requests().size()) << "finished before the answer was acknowledged";
  ASSERT_TRUE(h.until([&] { return onResult(); }));
  EXPECT_GT(indexOf(kFinish), indexOf(kAnswer));
  // The result replaced the test: going back leads to the opener.
  EXPECT_EQ(h.stackTitles(), (std::vector<std::string>{"Test", "Natija"}));
}

// One way the finish post can fail: the reply status, its raw body and the message the bar must
// then show.
struct FinishFailure {
  const char* name;
  int status;
  const char* body;
  const char* message;
};

// Runs the Runner fixture once per FinishFailure value.
class FinishFails : public Runner, public ::testing::WithParamInterface<FinishFailure> {};

// A failed finish returns to the last question with its choice kept and a fresh countdown, and
// pressing Yakunlash again with a good reply reaches the result.
TEST_P(FinishFails, ReturnsToTheLastQuestionToTryAgain) {
  // A raw body lets the Unreadable case send a 200 reply without a session object, which must
  // still count as a failure.
  h.server.on("POST", kFinish, ScriptedResponse::raw(GetParam().status, GetParam().body, "application/json"));
  open();
  choose("Alfa");
  press(*forward());
  press(*forward());
  choose("Delta");
  press(*forward());
  ASSERT_TRUE(h.until([&] { return !runner().finishing(); }));
  EXPECT_EQ(h.message(), GetParam().message);
  EXPECT_EQ(runner().position(), 2u);
  EXPECT_EQ(runner().chosen().at(103), 1032);
  EXPECT_EQ(runner().remaining(), 60);
  ASSERT_TRUE(h.until([&] { return runner().remaining() < 60; }, 3000));  // the countdown runs again
  ASSERT_NE(findButton(*page_, "Yakunlash"), nullptr);

  h.server.on("POST", kFinish, ScriptedResponse::json(200, Json{{"session", {{"id", 9}}}}));
  press(*findButton(*page_, "Yakunlash"));
  ASSERT_TRUE(h.until([&] { return onResult(); }));
}

// Each case's name field becomes the test name suffix.
INSTANTIATE_TEST_SUITE_P(
    Runner, FinishFails,
    ::testing::Values(FinishFailure{"Refused", 422, R"({"message": "Sessiya muddati tugagan."})",
                                    "Sessiya muddati tugagan."},
                      FinishFailure{"Unreadable", 200, R"({"result": 1})", "Xatolik yuz berdi"}),
    [](const auto& info) { return std::string(info.param.name); });

// One status for a refused answer and whether the runner must treat it as final.
struct AnswerRefusal {
  const char* name;
  int status;
  bool forGood;  // else it may pass later
};

class AnswerRefused : public Runner, public ::testing::WithParamInterface<AnswerRefusal> {};

// 409, 422 and 403 are final: told once, neither retried nor journaled, and left out at the
// finish. 429 and 503 are retried quietly and stay journaled; the first finish then stops with a
// different message, and the next one resends the answer before finishing.
TEST_P(AnswerRefused, OnlyARefusalForGoodLetsTheFinishGoOn) {
  const AnswerRefusal& c = GetParam();
  open();
  h.server.on("POST", kAnswer, ScriptedResponse::json(c.status, Json{{"message", "Javob qabul qilinmaydi."}}));
  choose("Alfa");
  if (c.forGood) {
    ASSERT_TRUE(h.until([&] { return h.message() == "1-savolga javob qabul qilinmadi."; }));
    EXPECT_EQ(answersSent().size(), 1u);  // not tried again
    EXPECT_FALSE(journaled());            // nothing to send again after a crash either
    h.frame().messageBar().dismiss();
  } else {
    // The test expects four attempts for the one retryable answer under the fixture's retry
    // policy.
    ASSERT_TRUE(h.until([&] { return answersSent().size() == 4; }));  // tried again quietly
    settle(100);
    EXPECT_EQ(h.message(), "");
    EXPECT_TRUE(journaled());
  }
  // From here answers succeed, so Gamma and any resend go through.
  h.server.on("POST", kAnswer, ScriptedResponse::json(200, Json::object()));
  press(*forward());
  press(*forward());
  choose("Gamma");
  press(*forward());
  if (c.forGood) {
    ASSERT_TRUE(h.until([&] { return onResult(); }));
    EXPECT_EQ(h.message(), "") << "told once, not again at the finish";
    // The refused first answer is not sent again at the finish.
    EXPECT_EQ(answersSent(), (std::vector<Json>{answer(101, 1011), answer(103, 1031)}));
    return;
  }
  // Today's way: the finish stops once and says why; the next one sends it again.
  ASSERT_TRUE(h.until([&] { return !runner().finishing(); }));
  EXPECT_NE(h.message(), "");
  EXPECT_NE(h.message(), "1-savolga javob qabul qilinmadi.");
  // That stopped finish sent no finish post.
  EXPECT_EQ(indexOf(kFinish), h.server.requests().size());
  press(*findButton(*page_, "Yakunlash"));
  ASSERT_TRUE(h.until([&] { return onResult(); }));
  // The held answer is resent before the second finish and then leaves the journal.
  EXPECT_EQ(answersSent().back(), answer(101, 1011));
  EXPECT_FALSE(journaled());
}

INSTANTIATE_TEST_SUITE_P(Runner, AnswerRefused,
                         ::testing::Values(AnswerRefusal{"Conflict409", 409, true},
                                           AnswerRefusal{"Unprocessable422", 422, true},
                                           AnswerRefusal{"Forbidden403", 403, true},
                                           AnswerRefusal{"Throttled429", 429, false},
                                           AnswerRefusal{"Unavailable503", 503, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape and Alt+Left both ask before leaving; continuing keeps the page on top, and leaving pops
// back to the single screen below without any answer or finish being sent.
TEST_F(Runner, ExitAsksFirst) {
  open();
  pressKey(h.window(), GDK_KEY_Escape);
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Testdan chiqasizmi?") != nullptr; }));
  EXPECT_NE(findText(h.frame(), "Chiqsangiz javoblaringiz saqlanmasligi mumkin."), nullptr);
  press(*findButton(h.frame(), "Davom etish"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Testdan chiqasizmi?") == nullptr; }));
  EXPECT_EQ(h.navigator().top(), page_);
  pressKey(h.window(), GDK_KEY_Left, GDK_MOD1_MASK);
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Chiqish") != nullptr; }));
  press(*findButton(h.frame(), "Chiqish"));
  ASSERT_TRUE(h.until([&] { return h.navigator().depth() == 1; }));
  // Only question loads reached the server.
  for (const auto& r : h.server.requests()) EXPECT_EQ(r.path, kQuestions);
}

// The close icon raises the same leave question as Escape.
TEST_F(Runner, CloseButtonAsksToo) {
  open();
  auto* close = findIcon(*page_, "close_rounded");
  ASSERT_NE(close, nullptr);
  press(*close);
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Chiqish") != nullptr; }));
  press(*findButton(h.frame(), "Chiqish"));
  ASSERT_TRUE(h.until([&] { return h.navigator().depth() == 1; }));
}

// A question without an id makes loading fail; after Qayta urinish an empty list shows a message
// and builds no runner. In both states the back arrow asks before leaving.
TEST_F(Runner, LoadFailureAndNoQuestionsHaveAWayOut) {
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, Json::parse(R"({"questions": [{"text": "no id"}]})")));
  TestSession s;
  s.id = 9;
  // Default retry policy, since only loading is exercised here.
  auto* page = h.open(new TestSessionPage({h.repository, h.repository}, s, {}, journals));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xatolik yuz berdi") != nullptr; }));
  // The back arrow asks the same question as Escape.
  auto leave = [&] {
    auto* back = findIcon(*page, "arrow_back");
    ASSERT_NE(back, nullptr);
    press(*back);
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Testdan chiqasizmi?") != nullptr; }));
    press(*findButton(h.frame(), "Davom etish"));
    ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
    EXPECT_EQ(h.navigator().top(), page);
  };
  leave();
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, Json::parse(R"({"questions": []})")));
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Savollar yo'q") != nullptr; }));
  EXPECT_EQ(page->runner(), nullptr);
  leave();
  (void)expectAccessible(*page);
}

// While questions run, the page shows the close icon in place of the back arrow.
TEST_F(Runner, TheRunnerHasItsOwnCloseButtonAndNoBackArrow) {
  open();
  EXPECT_EQ(findIcon(*page_, "arrow_back"), nullptr);
  EXPECT_NE(findIcon(*page_, "close_rounded"), nullptr);
}

// A desktop notice clicked during the test neither covers the runner nor
// closes its question; the notifications open once the test has given way.
TEST_F(Runner, ANoticeClickedDuringTheTestWaitsForIt) {
  // Each route builds a plain screen named after it, so the stack can be read back by route and by
  // title.
  Navigator::RouteTable routes;
  for (const char* r : {"/home", "/notifications"}) routes[r] = [r] { return new Screen(r); };
  h.navigator().setRoutes(routes);
  (void)h.navigator().clearAndPushNamed("/home");
  open();
  DesktopActions actions(h.frame());
  pressKey(h.window(), GDK_KEY_Escape);
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Testdan chiqasizmi?") != nullptr; }));
  actions.showNotifications();
  settle(300);
  // The notifications screen is not pushed over the runner; the test page has no route name and
  // shows as an empty string.
  EXPECT_EQ(h.stackRoutes(), (std::vector<std::string>{"/home", ""}));
  EXPECT_EQ(h.navigator().top(), page_);
  EXPECT_EQ(h.frame().modalCount(), 1u) << "the exit question stays";
  press(*findButton(h.frame(), "Davom etish"));
  ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));

  choose("Alfa");
  press(*forward());
  press(*forward());
  choose("Gamma");
  // This request is held through the finish and carried out once the result has replaced the
  // runner, so notifications open above Natija.
  actions.showNotifications();  // again, while the finish is under way
  press(*forward());
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "/notifications"; }));
  EXPECT_EQ(h.stackTitles(), (std::vector<std::string>{"/home", "Natija", "/notifications"}));
  h.navigator().pop();
  EXPECT_TRUE(onResult());
  h.navigator().pop();
  EXPECT_EQ(h.stackRoutes(), std::vector<std::string>{"/home"});
}

// The answer is written to the journal before its post goes out, in a file with mode 0600 inside a
// folder with mode 0700, and the file is gone once the reply arrives.
TEST_F(Runner, AnAnswerIsJournaledUntilTheServiceHasIt) {
  open();
  h.server.on("POST", kAnswer, ScriptedResponse::json(200, Json::object(), 400));
  choose("Beta");
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 1; }));
  // Written before it went out, owner-only, in an owner-only folder.
  AnswerJournal written = journal();
  // An entry holds question id, option id and serial; this first choice has serial 1.
  EXPECT_EQ(written.entries(), (std::vector<AnswerJournal::Entry>{{101, 1012, 1}}));
  struct stat st {};
  ASSERT_EQ(::stat(written.path().c_str(), &st), 0);
  // Only the permission bits are compared.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(journals.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0; }));
  settle(50);
  EXPECT_FALSE(journaled());
}

// Journaled answers are posted after the question list arrives and before the runner appears; a
// question chosen twice keeps only its latest option, ordered by when it was last written, so 103
// comes before 101.
TEST_F(Runner, WhatAnEarlierRunLeftIsSentBeforeTheFirstQuestion) {
  {
    // Scoped so this journal object is gone before the page opens the same file.
    AnswerJournal left = journal();
    left.add(101, 1012);
    left.add(103, 1031);
    left.add(101, 1011);  // chosen again: only the latest is kept
  }
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, threeQuestions(), 300));
  TestSession s;
  s.id = 9;
  page_ = h.open(new TestSessionPage({h.repository, h.repository}, s, RetryPolicy{4, 20}, journals));
  ASSERT_TRUE(h.until([&] { return answersSent().size() == 2; }));
  // The runner is built only after the replayed answers are done.
  EXPECT_EQ(page_->runner(), nullptr) << "the questions wait for the answers";
  ASSERT_TRUE(h.until([&] { return page_->runner() != nullptr; }));
  EXPECT_EQ(answersSent(), (std::vector<Json>{answer(103, 1031), answer(101, 1011)}));
  EXPECT_LT(indexOf(kQuestions), indexOf(kAnswer));
  EXPECT_FALSE(journaled());
  EXPECT_NE(findText(*page_, "Savol 1 / 3"), nullptr);
}

// A replayed answer refused with 409 is reported by the question's position, 3 for id 103, then
// dropped without retry.
TEST_F(Runner, AnAnswerRefusedOnTheWayBackIsToldAndDropped) {
  journal().add(103, 1032);
  h.server.on("POST", kAnswer, ScriptedResponse::json(409, Json{{"message", "Sessiya yakunlangan."}}));
  open();
  EXPECT_EQ(h.message(), "3-savolga javob qabul qilinmadi.");
  EXPECT_EQ(answersSent().size(), 1u);
  EXPECT_FALSE(journaled());
}

// Journals that are truncated, unparsable or wrongly typed, that belong to another session or
// account, or that name a question or option this test lacks are deleted without sending anything.
TEST_F(Runner, DamagedOrForeignJournalsAreDroppedUnsent) {
  const std::string sessionFile = journal().path();
  auto write = [&](const std::string& text) {
    ASSERT_EQ(g_mkdir_with_parents(journals.c_str(), 0700), 0);
    ASSERT_TRUE(g_file_set_contents(sessionFile.c_str(), text.c_str(), gssize(text.size()), nullptr));
  };
  const std::string owner = h.repository.accountKey();
  auto wellFormed = [&](int64_t session, const std::string& who, int64_t question, int64_t option) {
    return Json{{"version", 1},
                {"session_id", session},
                {"owner", who},
                {"answers", {{{"question_id", question}, {"option_id", option}, {"serial", 1}}}}}
        .dump();
  };
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"cut short", wellFormed(9, owner, 101, 1011).substr(0, 40)},
      {"not json", "\x01\x02 journal"},
      {"wrong types", R"({"version": 1, "session_id": "9", "owner": ")" + owner + R"(", "answers": []})"},
      {"another session", wellFormed(8, owner, 101, 1011)},
      {"another account", wellFormed(9, "someone-else", 101, 1011)},
      {"a question this test lacks", wellFormed(9, owner, 555, 1011)},
      {"an option the question lacks", wellFormed(9, owner, 101, 1031)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    write(text);
    open();
    settle(50);
    EXPECT_TRUE(answersSent().empty());
    EXPECT_FALSE(journaled());
    // Leaves the page so the next case opens a fresh one.
    h.navigator().pop();
    settle(50);
  }
}

// A session whose status is completed discards its journal without sending it.
TEST_F(Runner, AFinishedSessionLeavesNoJournal) {
  journal().add(101, 1011);
  h.server.on("GET", kQuestions, ScriptedResponse::json(200, threeQuestions(Json{{"id", 9}, {"status", "completed"}})));
  open();
  EXPECT_TRUE(answersSent().empty());
  EXPECT_FALSE(journaled());
}

// Leaving while an answer waits in the queue stops it from being sent, but keeps it in the
// journal.
TEST_F(Runner, LeavingWhileAnswersAreInFlightChangesNothing) {
  // The reply is slow enough that the second answer is still waiting behind the first when the test is left.
  h.server.on("POST", kAnswer, ScriptedResponse::json(200, Json::object(), 1500));
  open();
  choose("Alfa");
  // The first answer has reached the service; the next waits behind it.
  ASSERT_TRUE(h.until([&] { return answersSent().size() == 1; }));
  choose("Beta");
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0; }));
  settle(100);
  EXPECT_EQ(answersSent().size(), 1u);  // the queued one was not sent after the test was left
  EXPECT_EQ(h.navigator().depth(), 1u);
  // ... but is kept for the next opening of the session.
  EXPECT_EQ(journal().entries(), (std::vector<AnswerJournal::Entry>{{101, 1012, 2}}));
}

}  // namespace
}  // namespace vm::test
