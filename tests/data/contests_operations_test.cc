// The contest and session operations over HTTP: paths, bodies and answers.

#include <gtest/gtest.h>

#include "data/api/api_exception.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// h is declared before repo, so the repository is built on a client that already exists. Each test
// scripts the server's answers per method and path through h.server.
class ContestOperations : public ::testing::Test {
 protected:
  ApiHarness h;
  ApiRepository repo{h.client};
};

// Elements of the "contests" array that are not objects, like the 2, are skipped. In the result,
// list[1] is the contest with id 3.
TEST_F(ContestOperations, ContestsAreReadFromTheArrayOnly) {
  h.server.on("GET", ApiHarness::api("/contests"),
              ScriptedResponse::json(200, Json::parse(R"({"contests": [{"id": 1}, 2, {"id": 3}]})")));
  auto list = test::waitFor(repo.contests());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[1].id, 3);

  // A "contests" key that is not an array, a bare top-level array, or no key at all gives an empty
  // list, not an error. Each on() for the same route is relied on to replace the previous script.
  for (const char* answer : {R"({"contests": {"id": 1}})", R"([{"id": 1}])", R"({})"}) {
    h.server.on("GET", ApiHarness::api("/contests"), ScriptedResponse::raw(200, answer, "application/json"));
    EXPECT_TRUE(test::waitFor(repo.contests()).empty()) << answer;
  }
  // An object element without an id, unlike a non-object element, makes the whole call fail with
  // ReadError.
  h.server.on("GET", ApiHarness::api("/contests"),
              ScriptedResponse::json(200, Json::parse(R"({"contests": [{"id": 1}, {"title": "no id"}]})")));
  test::waitForError<ReadError>(repo.contests());
}

// The 201 answer is plain text, yet apply still succeeds, so its answer body is not parsed. The
// request itself carries an empty body.
TEST_F(ContestOperations, ApplyPostsWithoutABody) {
  h.server.on("POST", ApiHarness::api("/contests/12/apply"), ScriptedResponse::raw(201, "not json", "text/plain"));
  test::waitFor(repo.applyContest(12));
  EXPECT_EQ(h.server.last().method, "POST");
  EXPECT_TRUE(h.server.last().body.empty());
}

// seconds_per_question 45.9 is truncated to 45. A missing or null "session", or a session without
// an id, gives ReadError.
TEST_F(ContestOperations, StartNeedsASessionObject) {
  h.server.on("POST", ApiHarness::api("/contests/5/start"),
              ScriptedResponse::json(201, Json::parse(R"({"session": {"id": 77, "seconds_per_question": 45.9}})")));
  TestSession s = test::waitFor(repo.startContest(5));
  EXPECT_EQ(s.id, 77);
  EXPECT_EQ(s.secondsPerQuestion, 45);

  for (const char* answer : {R"({"id": 77})", R"({"session": null})", R"({"session": {"seconds_per_question": 5}})"}) {
    h.server.on("POST", ApiHarness::api("/contests/5/start"), ScriptedResponse::raw(201, answer, "application/json"));
    test::waitForError<ReadError>(repo.startContest(5));
  }
  // On a 422 the service's "message" text is what firstError() returns.
  h.server.on("POST", ApiHarness::api("/contests/5/start"),
              ScriptedResponse::json(422, Json{{"message", "Arizangiz hali tasdiqlanmagan."}}));
  EXPECT_EQ(test::waitForError<ApiException>(repo.startContest(5)).firstError(), "Arizangiz hali tasdiqlanmagan.");
}

TEST_F(ContestOperations, SessionQuestionsAnswerAndFinish) {
  h.server.on("GET", ApiHarness::api("/sessions/9"),
              ScriptedResponse::json(200, Json::parse(R"({"session": {"id": 9}, "questions": [{"id": 1}]})")));
  EXPECT_EQ(test::waitFor(repo.sessionQuestions(9)).questions.size(), 1u);

  // The answer body holds exactly question_id and option_id. The ids are written as JSON integers,
  // which is_number_integer confirms, not as floats or text.
  h.server.on("POST", ApiHarness::api("/sessions/9/answer"), ScriptedResponse::json(200, Json::object()));
  test::waitFor(repo.answerQuestion(9, 101, 1011));
  Json body = h.server.last().bodyJson();
  EXPECT_EQ(body, Json::parse(R"({"question_id": 101, "option_id": 1011})"));
  EXPECT_TRUE(body["question_id"].is_number_integer());

  // finish is a POST with an empty body. Its answer must contain a session object: an empty object
  // gives ReadError.
  h.server.on("POST", ApiHarness::api("/sessions/9/finish"),
              ScriptedResponse::json(200, Json::parse(R"({"session": {"id": 9, "status": "completed"}})")));
  EXPECT_EQ(test::waitFor(repo.finishSession(9)).status, "completed");
  EXPECT_TRUE(h.server.last().body.empty());
  h.server.on("POST", ApiHarness::api("/sessions/9/finish"), ScriptedResponse::json(200, Json::object()));
  test::waitForError<ReadError>(repo.finishSession(9));
}

}  // namespace
}  // namespace vm
