// The demo service's contests and sessions, through the client.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

// Members are constructed in declaration order. The process comes first, so its baseUrl() is known
// when client is built, and tokens exists before the client that takes it. The constructor body
// runs only after all of them exist.
struct DemoContests {
  // The demo token is saved, and the save waited on, before the test body makes its first request.
  // Every repository call is therefore made signed in.
  explicit DemoContests(std::vector<std::string> flags = {}) : process(test::devserverProgram(), withPort(flags)) {
    test::waitFor(tokens.save("demo-token-dilnoza"));
  }
  // "--port 0" is put before the test's own flags and asks the system for any free port.
  // process.baseUrl() then gives the address the client uses.
  static std::vector<std::string> withPort(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"--port", "0"});
    return flags;
  }
  // The whole list is fetched again on every call, so it reflects the server's state after earlier
  // operations. A missing id records a non-fatal failure and returns a default Contest, so the
  // test can go on.
  Contest find(int64_t id) {
    for (const auto& c : test::waitFor(repo.contests()))
      if (c.id == id) return c;
    ADD_FAILURE() << "no contest " << id;
    return {};
  }

  test::DevServerProcess process;
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};
};

// Each expectation needs at least one demo contest in that state. The states are: open with no
// application, pending, approved and running, rejected, and finished with a completed session.
TEST(DemoContests, CoverEveryRowOfTheCardsChoice) {
  DemoContests d;
  auto contests = test::waitFor(d.repo.contests());
  ASSERT_GE(contests.size(), 5u);
  auto has = [&](auto pred) { return std::any_of(contests.begin(), contests.end(), pred); };
  EXPECT_TRUE(has([](const Contest& c) { return c.acceptsApplications && !c.applicationStatus; }));
  EXPECT_TRUE(has([](const Contest& c) { return c.applicationStatus == "pending"; }));
  EXPECT_TRUE(has([](const Contest& c) { return c.applicationStatus == "approved" && c.isRunning; }));
  EXPECT_TRUE(has([](const Contest& c) { return c.applicationStatus == "rejected"; }));
  EXPECT_TRUE(has([](const Contest& c) { return c.status == "finished" && c.completedSessionId; }));
}

// Contest 11 starts with no application. After one apply it is pending. A second apply, and
// starting a contest whose application is still pending, are both refused with 422.
TEST(DemoContests, ApplyMakesAContestPendingAndRefusesASecondTime) {
  DemoContests d;
  test::waitFor(d.repo.applyContest(11));
  EXPECT_EQ(d.find(11).applicationStatus, "pending");
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.applyContest(11)).statusCode, 422);
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.startContest(11)).statusCode, 422);
}

// Contest 13 can be started straight away. Its session holds six to eight questions: exactly one
// oral, at least one with an indicator, and exactly one single-choice question with no options.
TEST(DemoContests, ASessionRecordsTheLastChoiceAndFinishes) {
  DemoContests d;
  TestSession started = test::waitFor(d.repo.startContest(13));
  SessionQuestions loaded = test::waitFor(d.repo.sessionQuestions(started.id));
  EXPECT_EQ(loaded.session.id, started.id);
  ASSERT_GE(loaded.questions.size(), 6u);
  ASSERT_LE(loaded.questions.size(), 8u);
  auto count = [&](auto pred) { return std::count_if(loaded.questions.begin(), loaded.questions.end(), pred); };
  EXPECT_EQ(count([](const Question& q) { return q.kind == QuestionKind::oral; }), 1);
  EXPECT_GE(count([](const Question& q) { return q.indicator.has_value(); }), 1);
  EXPECT_EQ(count([](const Question& q) { return q.kind == QuestionKind::single && q.options.empty(); }), 1);

  // Starting again returns the same open session.
  EXPECT_EQ(test::waitFor(d.repo.startContest(13)).id, started.id);

  // questions[0] must have at least two options. The second answer to the same question is
  // accepted, not refused. An option id the question lacks gets 422, and so does any answer after
  // finishSession.
  const Question& first = loaded.questions[0];
  test::waitFor(d.repo.answerQuestion(started.id, first.id, first.options[0].id));
  test::waitFor(d.repo.answerQuestion(started.id, first.id, first.options[1].id));
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.answerQuestion(started.id, first.id, 999999)).statusCode, 422);
  EXPECT_EQ(test::waitFor(d.repo.finishSession(started.id)).status, "completed");
  EXPECT_EQ(d.find(13).completedSessionId, started.id);
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.answerQuestion(started.id, first.id, first.options[0].id))
                .statusCode,
            422);
}

// With --flaky-answers the answers alternate. The first succeeds, the second gets 503, and the
// third succeeds again, so a failed request leaves the next one to succeed.
TEST(DemoContests, FlakyAnswersFailEverySecondRequest) {
  DemoContests d({"--flaky-answers"});
  TestSession s = test::waitFor(d.repo.startContest(13));
  const Question q = test::waitFor(d.repo.sessionQuestions(s.id)).questions[0];
  test::waitFor(d.repo.answerQuestion(s.id, q.id, q.options[0].id));
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.answerQuestion(s.id, q.id, q.options[0].id)).statusCode, 503);
  test::waitFor(d.repo.answerQuestion(s.id, q.id, q.options[0].id));
}

// "--refuse-answer 2" refuses questions[1], so the flag counts questions from 1. Repeated answers
// to that question always get 409, while the questions around it still take answers.
TEST(DemoContests, RefusedQuestionNeverTakesAnAnswer) {
  DemoContests d({"--refuse-answer", "2"});
  TestSession s = test::waitFor(d.repo.startContest(13));
  const auto questions = test::waitFor(d.repo.sessionQuestions(s.id)).questions;
  test::waitFor(d.repo.answerQuestion(s.id, questions[0].id, questions[0].options[0].id));
  for (int attempt = 0; attempt < 2; ++attempt)
    EXPECT_EQ(test::waitForError<ApiException>(
                  d.repo.answerQuestion(s.id, questions[1].id, questions[1].options[0].id))
                  .statusCode,
              409);
  test::waitFor(d.repo.answerQuestion(s.id, questions[2].id, questions[2].options[0].id));
  // A negative position is expected to make the program end with status 2.
  EXPECT_EQ(test::DevServerProcess::run(test::devserverProgram(), {"--refuse-answer", "-1"}), 2);
}

}  // namespace
}  // namespace vm
