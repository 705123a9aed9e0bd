// Contest, session and question records read from the service's JSON.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/models/contest.h"
#include "data/models/reading.h"
#include "data/models/session_questions.h"
#include "data/models/test_session.h"

namespace vm {
namespace {

// Wraps extra in an object that already holds the numeric id every Contest needs. For example,
// contest(R"("title": "x")") parses {"id": 7, "title": "x"}, and an empty extra gives {"id": 7}
// with no stray comma.
Contest contest(const char* extra) {
  std::string body = std::string(R"({"id": 7)") + (*extra ? ", " : "") + extra + "}";
  return Contest::fromJson(Json::parse(body));
}

// name becomes the gtest parameter name through the lambda at the end of the instantiation. gtest
// requires it to hold only letters, digits and underscores.
struct ApplicationCase {
  const char* name;
  const char* json;
  std::optional<std::string> expected;
};

class ContestApplication : public ::testing::TestWithParam<ApplicationCase> {};

TEST_P(ContestApplication, ComesFromTheObjectElseTheFlatKey) {
  EXPECT_EQ(contest(GetParam().json).applicationStatus, GetParam().expected);
}

// An "application" object wins over application_status, even when it has no status; the
// EmptyObject row yields nullopt. A null or text "application" falls back to the flat key. Unknown
// status words are kept verbatim.
INSTANTIATE_TEST_SUITE_P(
    Contests, ContestApplication,
    ::testing::Values(
        ApplicationCase{"ObjectWinsOverFlat", R"("application": {"status": "approved"}, "application_status": "rejected")",
                        "approved"},
        ApplicationCase{"EmptyObjectIsNotApplied", R"("application": {}, "application_status": "rejected")",
                        std::nullopt},
        ApplicationCase{"FlatKey", R"("application_status": "pending")", "pending"},
        ApplicationCase{"NullObjectFallsBackToFlat", R"("application": null, "application_status": "pending")",
                        "pending"},
        ApplicationCase{"TextInsteadOfObjectFallsBackToFlat", R"("application": "x", "application_status": "rejected")",
                        "rejected"},
        ApplicationCase{"UnknownValueKept", R"("application_status": "waitlisted")", "waitlisted"},
        ApplicationCase{"Neither", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct BoolCase {
  const char* name;
  const char* value;  // JSON, or "" for an absent key
  bool expected;
};

class AcceptsApplications : public ::testing::TestWithParam<BoolCase> {};

TEST_P(AcceptsApplications, ReadsLeniently) {
  const auto& c = GetParam();
  // An empty value leaves the key out altogether, so the Absent row tests the default.
  std::string extra = *c.value ? std::string(R"("accepts_applications": )") + c.value : "";
  EXPECT_EQ(contest(extra.c_str()).acceptsApplications, c.expected);
}

// A boolean true, the number 1, the text "1" and "true" in any letter case count as true.
// Everything else shown, including "yes", counts as false.
INSTANTIATE_TEST_SUITE_P(Contests, AcceptsApplications,
                         ::testing::Values(BoolCase{"True", "true", true}, BoolCase{"One", "1", true},
                                           BoolCase{"TextOne", R"("1")", true},
                                           BoolCase{"TextTrueCapitals", R"("TRUE")", true},
                                           BoolCase{"TextTrueMixed", R"("True")", true},
                                           BoolCase{"TextYes", R"("yes")", false}, BoolCase{"Zero", "0", false},
                                           BoolCase{"False", "false", false}, BoolCase{"Absent", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Numbers may come as text: "15" gives 15, "true" gives isRunning and "501" gives 501. Missing
// title and status read as empty strings.
TEST(Contests, ReadsFieldsAndLooseNumbers) {
  Contest c = contest(R"("title": "Test", "status": "active", "status_label": "Faol", "start_at": "15.12.2026 09:00",
                        "question_count": "15", "is_running": "true", "completed_session_id": "501")");
  EXPECT_EQ(c.id, 7);
  EXPECT_EQ(c.title, "Test");
  EXPECT_EQ(c.statusLabel, "Faol");
  EXPECT_EQ(c.startAt, "15.12.2026 09:00");
  EXPECT_EQ(c.questionCount, 15);
  EXPECT_TRUE(c.isRunning);
  EXPECT_EQ(c.completedSessionId, 501);
  EXPECT_FALSE(c.description);

  // Text that is not wholly a number, like "15 ta", leaves questionCount empty rather than
  // failing. A float like 12.9 is truncated to 12.
  EXPECT_EQ(contest(R"("question_count": "15 ta")").questionCount, std::nullopt);
  EXPECT_EQ(contest(R"("question_count": 12.9)").questionCount, 12);
  Contest bare = contest("");
  EXPECT_EQ(bare.title, "");
  EXPECT_EQ(bare.status, "");
  EXPECT_FALSE(bare.isRunning);
}

// Unlike question_count, the id must be a JSON number, so "7" is rejected. A present key of the
// wrong JSON kind throws instead of taking a default: a numeric title, or a numeric status inside
// "application".
TEST(Contests, UnreadableWithoutANumericIdOrWithAWrongType) {
  EXPECT_THROW(Contest::fromJson(Json::parse(R"({"title": "x"})")), ReadError);
  EXPECT_THROW(Contest::fromJson(Json::parse(R"({"id": "7"})")), ReadError);
  EXPECT_THROW(contest(R"("title": 5)"), ReadError);
  EXPECT_THROW(contest(R"("application": {"status": 1})"), ReadError);
}

// The default of 60 applies when the key is missing or null, but an explicit 0 is kept. Text such
// as "30" throws here, which is stricter than how Contest reads its numbers.
TEST(TestSessions, SecondsPerQuestionDefaultsAndTruncates) {
  EXPECT_EQ(TestSession::fromJson(Json::parse(R"({"id": 3})")).secondsPerQuestion, 60);
  EXPECT_EQ(TestSession::fromJson(Json::parse(R"({"id": 3, "seconds_per_question": null})")).secondsPerQuestion, 60);
  EXPECT_EQ(TestSession::fromJson(Json::parse(R"({"id": 3, "seconds_per_question": 45.9})")).secondsPerQuestion, 45);
  TestSession s = TestSession::fromJson(
      Json::parse(R"({"id": 3, "contest_id": 9, "status": "in_progress", "seconds_per_question": 0})"));
  EXPECT_EQ(s.contestId, 9);
  EXPECT_EQ(s.status, "in_progress");
  EXPECT_EQ(s.secondsPerQuestion, 0);
  EXPECT_THROW(TestSession::fromJson(Json::parse(R"({"seconds_per_question": 30})")), ReadError);
  EXPECT_THROW(TestSession::fromJson(Json::parse(R"({"id": 3, "seconds_per_question": "30"})")), ReadError);
}

struct KindCase {
  const char* name;
  const char* keys;
  QuestionKind expected;
};

class QuestionKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(QuestionKinds, OralFromTypeElseKind) {
  // Built the same way as contest(): id 1 plus the optional keys.
  std::string body = std::string(R"({"id": 1)") + (*GetParam().keys ? ", " : "") + GetParam().keys + "}";
  EXPECT_EQ(Question::fromJson(Json::parse(body)).kind, GetParam().expected);
}

// The question is oral when either "type" or "kind" is exactly "oral", and letter case matters.
// "type": "single" does not block an oral "kind". Non-text values are ignored without an error.
INSTANTIATE_TEST_SUITE_P(Questions, QuestionKinds,
                         ::testing::Values(KindCase{"TypeOral", R"("type": "oral")", QuestionKind::oral},
                                           KindCase{"SingleTypeOralKind", R"("type": "single", "kind": "oral")",
                                                    QuestionKind::oral},
                                           KindCase{"KindOnly", R"("kind": "oral")", QuestionKind::oral},
                                           KindCase{"Neither", "", QuestionKind::single},
                                           KindCase{"CapitalOral", R"("type": "Oral")", QuestionKind::single},
                                           KindCase{"NotText", R"("type": 1, "kind": true)", QuestionKind::single}),
                         [](const auto& info) { return std::string(info.param.name); });

// The question's text comes from "text" and falls back to "title", and options follow the same
// rule. Non-object options, like the 5, are skipped. An option with neither key gets an empty
// text.
TEST(Questions, TextFallsBackToTitleAndOptionsAreLenient) {
  Question q = Question::fromJson(Json::parse(
      R"({"id": 4, "title": "Sarlavha", "indicator": "Etika",
          "options": [{"id": 41, "text": "A"}, 5, {"id": 42, "title": "B"}, {"id": 43}]})"));
  EXPECT_EQ(q.text, "Sarlavha");
  EXPECT_EQ(q.indicator, "Etika");
  ASSERT_EQ(q.options.size(), 3u);
  EXPECT_EQ(q.options[0].text, "A");
  EXPECT_EQ(q.options[1].text, "B");
  EXPECT_EQ(q.options[2].text, "");
  EXPECT_EQ(Question::fromJson(Json::parse(R"({"id": 4, "text": "Matn", "title": "Sarlavha"})")).text, "Matn");
  EXPECT_EQ(Question::fromJson(Json::parse(R"({"id": 4})")).text, "");
  // An "options" value that is not an array gives no options. A missing id, on the question or on
  // an option, throws, and so does a "text" of the wrong kind.
  EXPECT_TRUE(Question::fromJson(Json::parse(R"({"id": 4, "options": {}})")).options.empty());
  EXPECT_THROW(Question::fromJson(Json::parse(R"({"id": 4, "options": [{"text": "no id"}]})")), ReadError);
  EXPECT_THROW(Question::fromJson(Json::parse(R"({"text": "no id"})")), ReadError);
  EXPECT_THROW(Question::fromJson(Json::parse(R"({"id": 4, "text": 9})")), ReadError);
}

// With no session object the session takes defaults: id 0 and 60 seconds per question. Non-object
// entries in "questions" are dropped, so "x" disappears and index 1 holds id 2.
TEST(SessionQuestionsRecord, WithoutASessionRunsAgainstSessionZero) {
  SessionQuestions s = SessionQuestions::fromJson(Json::parse(R"({"questions": [{"id": 1}, "x", {"id": 2}]})"));
  EXPECT_EQ(s.session.id, 0);
  EXPECT_EQ(s.session.secondsPerQuestion, 60);
  ASSERT_EQ(s.questions.size(), 2u);
  EXPECT_EQ(s.questions[1].id, 2);

  EXPECT_EQ(SessionQuestions::fromJson(Json::parse(R"({"session": null})")).session.id, 0);
  // A "questions" value that is not an array gives an empty list. A "session" that is an array, or
  // a session object without an id, throws.
  EXPECT_TRUE(SessionQuestions::fromJson(Json::parse(R"({"session": {"id": 5}, "questions": 3})")).questions.empty());
  EXPECT_THROW(SessionQuestions::fromJson(Json::parse(R"({"session": [1]})")), ReadError);
  EXPECT_THROW(SessionQuestions::fromJson(Json::parse(R"({"session": {"seconds_per_question": 5}})")), ReadError);
}

}  // namespace
}  // namespace vm
