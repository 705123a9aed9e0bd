// Reading results, their analyses and certificates.

#include <gtest/gtest.h>

#include "data/models/ai_analysis.h"
#include "data/models/certificate.h"
#include "data/models/reading.h"
#include "data/models/result_detail.h"

namespace vm {
namespace {

Json parse(const char* text) { return Json::parse(text); }

TEST(ResultDetailRead, FullAnswer) {
  // Numbers may come as text, whole-number fields drop their fractions, and list elements that are
  // not objects are skipped, while empty objects are kept with default values.
  auto d = ResultDetail::fromJson(parse(R"({
    "session": {"id": 12, "percentage": "81.5", "grade": "B", "answers_count": 20},
    "indicatorScores": [{"indicator": "Kasbiy bilim", "score": 8.5, "max_score": 10.9, "percentage": 85},
                        7, {"percentage": 64.9}],
    "oralAnswers": [{"id": 3, "question_text": "Savol?", "indicator": "Muloqot", "score": "8.6",
                     "max_score": "10", "status": "assessed", "content_feedback": "Yaxshi"}, {}],
    "benchmark": {"participants": 46.9, "percentile": 91.7, "average": 71},
    "objection": {"status": "pending"}})"));
  EXPECT_EQ(d.session.id, 12);
  EXPECT_EQ(d.session.percentage, 81.5);
  ASSERT_EQ(d.indicatorScores.size(), 2u);  // the number is skipped
  EXPECT_EQ(d.indicatorScores[0].indicator, "Kasbiy bilim");
  // max_score 10.9 is read as 10, so the fraction is cut off rather than rounded.
  EXPECT_EQ(d.indicatorScores[0].maxScore, 10);
  EXPECT_EQ(d.indicatorScores[1].indicator, "");
  EXPECT_EQ(d.indicatorScores[1].percentage, 64.9);
  ASSERT_EQ(d.oralAnswers.size(), 2u);
  // An oral score given as text is taken as a number. An indicator percentage given as text fails
  // the read instead, as shown below.
  EXPECT_EQ(d.oralAnswers[0].score, 8.6);
  EXPECT_EQ(d.oralAnswers[0].maxScore, 10);
  EXPECT_EQ(d.oralAnswers[0].contentFeedback, "Yaxshi");
  EXPECT_EQ(d.oralAnswers[1].questionText, "");
  // The empty oral answer has no indicator at all, whereas a missing indicator-score name reads as
  // an empty text.
  EXPECT_FALSE(d.oralAnswers[1].indicator);
  // 46.9 participants become 46 and a percentile of 91.7 becomes 91, while the whole-number
  // average 71 is kept as 71.0.
  EXPECT_EQ(d.benchmark.participants, 46);
  EXPECT_EQ(d.benchmark.percentile, 91);
  EXPECT_EQ(d.benchmark.average, 71.0);
  EXPECT_EQ(d.objectionStatus, "pending");
}

TEST(ResultDetailRead, MissingPartsHaveTheirDefaults) {
  // A list of the wrong kind, an object or a text, reads as empty, and an absent session leaves id
  // 0. A session that is present but has no id fails instead.
  auto d = ResultDetail::fromJson(parse(R"({"indicatorScores": {"a": 1}, "oralAnswers": "none"})"));
  EXPECT_EQ(d.session.id, 0);
  EXPECT_TRUE(d.indicatorScores.empty());
  EXPECT_TRUE(d.oralAnswers.empty());
  EXPECT_EQ(d.benchmark.participants, 0);
  EXPECT_FALSE(d.benchmark.percentile);
  EXPECT_FALSE(d.objectionStatus);
}

TEST(ResultDetailRead, ObjectionShapes) {
  struct Case {
    const char* objection;
    std::optional<std::string> status;
  };
  // Only an object whose status is a text yields a status. A message-only object, a bare text,
  // null and an array all give none.
  for (const Case& c : {Case{R"({"status": "pending"})", "pending"}, Case{R"({"message": "x"})", std::nullopt},
                        Case{R"("pending")", std::nullopt}, Case{"null", std::nullopt}, Case{"[1]", std::nullopt}}) {
    Json answer = {{"session", {{"id", 1}}}, {"objection", Json::parse(c.objection)}};
    EXPECT_EQ(ResultDetail::fromJson(answer).objectionStatus, c.status) << c.objection;
  }
  // A status that is not a text cannot be read.
  EXPECT_THROW(ResultDetail::fromJson(parse(R"({"objection": {"status": 1}})")), ReadError);
}

TEST(ResultDetailRead, UnreadableAnswers) {
  for (const char* text : {
           R"({"session": {"percentage": 5}})",                   // a session without id
           R"({"session": "12"})",                                // a session that is no object
           R"({"indicatorScores": [{"percentage": "85"}]})",     // a percentage given as text
           R"({"indicatorScores": [{"indicator": 5}]})",
           R"({"benchmark": [1]})",                               // a benchmark that is no object
           R"({"benchmark": {"participants": "4"}})",
           R"({"oralAnswers": [{"question_text": 3}]})",
           R"([])",
       }) {
    // Each text must fail on its own, so a single badly typed value, or an answer that is not an
    // object, rejects the whole detail.
    EXPECT_THROW(ResultDetail::fromJson(Json::parse(text)), ReadError) << text;
  }
}

TEST(AiAnalysisRead, SectionsAndTheirElements) {
  auto a = AiAnalysis::fromJson(parse(R"({
    "strategy": "Reja",
    "strengths": ["Tahlil", 5, {"a": 1}, null, true],
    "focus_areas": [{"indicator": "X", "action": "Y"}, {"action": "Z"}, "skipped", 3],
    "monthly_plan": [],
    "resources": ["Kitob"]})"));
  EXPECT_EQ(a.strategy, "Reja");
  // Elements that are not texts are turned into their compact JSON spelling, so the object becomes
  // {"a":1} with no spaces.
  EXPECT_EQ(a.strengths, (std::vector<std::string>{"Tahlil", "5", R"({"a":1})", "null", "true"}));
  ASSERT_EQ(a.focusAreas.size(), 2u);
  EXPECT_EQ(a.focusAreas[0].indicator, "X");
  EXPECT_EQ(a.focusAreas[0].action, "Y");
  EXPECT_EQ(a.focusAreas[1].indicator, "");
  EXPECT_TRUE(a.monthlyPlan.empty());
  EXPECT_EQ(a.resources, std::vector<std::string>{"Kitob"});

  // A null list reads as empty, and an empty object gives an empty strategy.
  auto onlyStrategy = AiAnalysis::fromJson(parse(R"({"strategy": "Faqat reja", "resources": null})"));
  EXPECT_TRUE(onlyStrategy.strengths.empty() && onlyStrategy.focusAreas.empty() && onlyStrategy.monthlyPlan.empty() &&
              onlyStrategy.resources.empty());
  EXPECT_EQ(AiAnalysis::fromJson(parse("{}")).strategy, "");
}

TEST(AiAnalysisRead, ListsThatAreNoArraysAreUnreadable) {
  for (const char* key : {"strengths", "focus_areas", "monthly_plan", "resources"}) {
    // Each list key is tried with a text and with an object. Both must fail, even while the
    // strategy beside them is valid.
    EXPECT_THROW(AiAnalysis::fromJson(Json{{"strategy", "s"}, {key, "matn"}}), ReadError) << key;
    EXPECT_THROW(AiAnalysis::fromJson(Json{{key, {{"a", 1}}}}), ReadError) << key;
  }
  EXPECT_THROW(AiAnalysis::fromJson(parse(R"({"focus_areas": [{"action": 1}]})")), ReadError);
  EXPECT_THROW(AiAnalysis::fromJson(parse(R"({"strategy": 1})")), ReadError);
}

TEST(CertificateRead, FieldsAndFallbacks) {
  // The id 14.7 is read as 14, and total_score and percentage given as text become 37.0 and 92.5.
  auto c = Certificate::fromJson(parse(R"({
    "id": 14.7, "certificate_number": "VM-1", "issued_at": "2026-12-09", "user_name": "Dilnoza",
    "position": "Bosh mutaxassis", "organization": "Hokimlik", "grade": "A+", "grade_label": "A'lo",
    "total_score": "37", "percentage": "92.5", "contest_title": "Tanlov", "verify_url": "https://v", "qr": "q"})"));
  EXPECT_EQ(c.id, 14);
  EXPECT_EQ(c.certificateNumber, "VM-1");
  EXPECT_EQ(c.grade, Grade::aPlus);
  EXPECT_EQ(c.totalScore, 37.0);
  EXPECT_EQ(c.percentage, 92.5);
  EXPECT_EQ(c.verifyUrl, "https://v");

  // A grade outside the five letters, and a percentage that is not a number, give no value instead
  // of failing. Missing texts read as empty.
  auto bare = Certificate::fromJson(parse(R"({"id": 3, "grade": "A-", "percentage": "yuqori"})"));
  EXPECT_EQ(bare.certificateNumber, "");
  EXPECT_EQ(bare.issuedAt, "");
  EXPECT_FALSE(bare.grade);  // not one of the five
  EXPECT_FALSE(bare.percentage);
  EXPECT_FALSE(bare.contestTitle);
  EXPECT_FALSE(bare.verifyUrl);
}

TEST(CertificateRead, UnreadableCertificates) {
  // The id must be present as a JSON number, even though other numbers are accepted as text. Text
  // fields must be texts when present.
  for (const char* text : {R"({})", R"({"id": null})", R"({"id": "3"})", R"({"id": 3, "certificate_number": 5})",
                           R"({"id": 3, "grade": 4})", R"({"id": 3, "verify_url": true})"}) {
    EXPECT_THROW(Certificate::fromJson(Json::parse(text)), ReadError) << text;
  }
}

}  // namespace
}  // namespace vm
