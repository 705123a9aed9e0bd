// Reading a finished session's summary and its letter grade.

#include "data/models/session_summary.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/models/grade.h"
#include "data/models/reading.h"

namespace vm {
namespace {

// Each key given with its expected type fills its field unchanged.
TEST(SessionSummary, ReadsEveryField) {
  SessionSummary s = SessionSummary::fromJson(Json::parse(R"({
    "id": 42, "finished_at": "2026-09-14T10:05:00+05:00", "percentage": 87.5, "grade": "A",
    "grade_label": "A'lo", "answers_count": 20, "correct_answers_count": 17, "interview_score": 4.5,
    "camera_violations": 2})"));
  EXPECT_EQ(s.id, 42);
  EXPECT_EQ(s.finishedAt, "2026-09-14T10:05:00+05:00");  // kept as received
  EXPECT_EQ(s.percentage, 87.5);
  EXPECT_EQ(s.grade, Grade::a);
  EXPECT_EQ(s.gradeLabel, "A'lo");
  EXPECT_EQ(s.answersCount, 20);
  EXPECT_EQ(s.correctAnswersCount, 17);
  EXPECT_EQ(s.interviewScore, 4.5);
  EXPECT_EQ(s.cameraViolations, 2);
}

// Only the id is required. Every other field comes back empty, except camera_violations, which
// falls back to 0.
TEST(SessionSummary, OnlyTheIdIsNeeded) {
  SessionSummary s = SessionSummary::fromJson(Json{{"id", 7}});
  EXPECT_EQ(s.id, 7);
  EXPECT_EQ(s.finishedAt, std::nullopt);
  EXPECT_EQ(s.percentage, std::nullopt);
  EXPECT_EQ(s.grade, std::nullopt);
  EXPECT_EQ(s.gradeLabel, std::nullopt);
  EXPECT_EQ(s.answersCount, std::nullopt);
  EXPECT_EQ(s.correctAnswersCount, std::nullopt);
  EXPECT_EQ(s.interviewScore, std::nullopt);
  EXPECT_EQ(s.cameraViolations, 0);
}

// Counts are cut to whole values (9.9 to 9, 8.7 to 8) and are taken from text when the text
// parses. Text that does not parse gives no value, or 0 for camera violations.
TEST(SessionSummary, NumbersAreLenient) {
  SessionSummary s = SessionSummary::fromJson(Json::parse(R"({"id": 9.9, "percentage": "66.6",
    "answers_count": "12", "correct_answers_count": 8.7, "interview_score": "n/a",
    "camera_violations": "x"})"));
  EXPECT_EQ(s.id, 9);
  EXPECT_EQ(s.percentage, 66.6);
  EXPECT_EQ(s.answersCount, 12);
  EXPECT_EQ(s.correctAnswersCount, 8);
  EXPECT_EQ(s.interviewScore, std::nullopt);
  EXPECT_EQ(s.cameraViolations, 0);

  // Text with a fraction is refused for a count rather than cut, so "12.5" gives no value while
  // the number 8.7 gave 8. A boolean percentage also gives no value.
  s = SessionSummary::fromJson(Json::parse(R"({"id": 1, "answers_count": "12.5", "percentage": true,
    "camera_violations": "3"})"));
  EXPECT_EQ(s.answersCount, std::nullopt);
  EXPECT_EQ(s.percentage, std::nullopt);
  EXPECT_EQ(s.cameraViolations, 3);
}

// Unlike the lenient numbers, id, finished_at, grade and grade_label must have their exact JSON
// type, and the answer itself must be an object.
TEST(SessionSummary, StrictKeysRefuseOtherTypes) {
  for (const char* json : {R"({})", R"({"id":null})", R"({"id":"42"})", R"({"id":1,"finished_at":20260914})",
                           R"({"id":1,"grade":5})", R"({"id":1,"grade_label":["A"]})", R"([{"id":1}])"}) {
    EXPECT_THROW(SessionSummary::fromJson(Json::parse(json)), ReadError) << json;
  }
}

TEST(SessionSummary, UnknownGradeIsNoGrade) {
  // Letters match case-sensitively, and an unknown letter gives no grade rather than an error.
  EXPECT_EQ(SessionSummary::fromJson(Json::parse(R"({"id":1,"grade":"a+"})")).grade, std::nullopt);
  EXPECT_EQ(SessionSummary::fromJson(Json::parse(R"({"id":1,"grade":"A+"})")).grade, Grade::aPlus);
}

// ---- grade -----------------------------------------------------------------

struct GradeCase {
  // An empty optional stands for an absent grade field.
  std::optional<std::string> text;
  std::optional<Grade> expected;
};

std::ostream& operator<<(std::ostream& os, const GradeCase& c) { return os << c.text.value_or("<none>"); }

class GradeFrom : public ::testing::TestWithParam<GradeCase> {};

TEST_P(GradeFrom, LettersMatchExactly) { EXPECT_EQ(gradeFrom(GetParam().text), GetParam().expected); }

// Only the five exact letters map to grades. Lower case, an inner space, other letters, empty text
// and absent text all give none.
INSTANTIATE_TEST_SUITE_P(Grade, GradeFrom,
                         ::testing::Values(GradeCase{"A+", Grade::aPlus}, GradeCase{"A", Grade::a},
                                           GradeCase{"B", Grade::b}, GradeCase{"C", Grade::c},
                                           GradeCase{"D", Grade::d}, GradeCase{"a+", std::nullopt},
                                           GradeCase{"a", std::nullopt}, GradeCase{"A +", std::nullopt},
                                           GradeCase{"E", std::nullopt}, GradeCase{"F", std::nullopt},
                                           GradeCase{"", std::nullopt}, GradeCase{std::nullopt, std::nullopt}));

TEST(Grade, LetterReadsBackAsTheSameGrade) {
  // Each grade's letter must map back to the same grade.
  for (Grade g : {Grade::aPlus, Grade::a, Grade::b, Grade::c, Grade::d})
    EXPECT_EQ(gradeFrom(std::string(gradeLetter(g))), g) << gradeLetter(g);
  // A+ and A share one colour.
  EXPECT_EQ(gradeColor(Grade::aPlus), gradeColor(Grade::a));
  EXPECT_EQ(gradeColor(Grade::b), 0xFF1D4ED8u);
  EXPECT_EQ(gradeColor(Grade::d), 0xFFDC2626u);
}

}  // namespace
}  // namespace vm
