// How results and certificates read: grades, rounding, thresholds and names.

#include <gtest/gtest.h>

#include "core/utils/numbers.h"
#include "features/certificates/certificate_looks.h"
#include "features/results/result_looks.h"
#include "ui/ui_support.h"

namespace vm {
namespace {

TEST(ResultLooks, WholeNumbersRoundHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* shown;
  };
  // Halves round away from zero on both signs, so 72.5 gives 73 and -0.5 gives -1. -0.4 must show
  // as "0", not "-0".
  for (const Case& c : {Case{72.5, "73"}, Case{72.4, "72"}, Case{81.5, "82"}, Case{-0.5, "-1"}, Case{-0.4, "0"},
                        Case{-72.5, "-73"}, Case{100, "100"}, Case{104.5, "105"}}) {
    EXPECT_EQ(wholeNumber(c.value), c.shown) << c.value;
  }
  EXPECT_EQ(percentText(81.5), "82%");
  // A missing value is shown as an em dash, U+2014.
  EXPECT_EQ(percentText(std::nullopt), "\u2014");
  EXPECT_EQ(wholeOrDash(std::nullopt), "\u2014");
}

TEST(ResultLooks, GradeLetterAndTones) {
  EXPECT_EQ(gradeText(Grade::b), "B");
  // Colours are compared by their tone name through test::toneOf. Grade B is tinted brand, A+ has
  // a success accent, and D has a danger accent.
  EXPECT_EQ(test::toneOf(gradeTint(Grade::b)), "brand");
  EXPECT_EQ(test::toneOf(gradeAccent(Grade::aPlus)), "success");
  EXPECT_EQ(test::toneOf(gradeAccent(Grade::d)), "danger");
  // Without a grade: a grey dash, the percentage in blue.
  EXPECT_EQ(gradeText(std::nullopt), "\u2014");
  EXPECT_EQ(test::toneOf(gradeTint(std::nullopt)), "muted");
  EXPECT_EQ(test::toneOf(gradeAccent(std::nullopt)), "brand");
}

TEST(ResultLooks, AnswerCountsAndCardLine) {
  SessionSummary s;
  // An empty summary gives an empty card line but a dash for the answer count.
  EXPECT_EQ(resultCardLine(s), "");
  EXPECT_EQ(answersText(s), "\u2014");
  s.answersCount = 20;  // correct answers absent count as 0
  EXPECT_EQ(resultCardLine(s), "0/20 to'g'ri");
  EXPECT_EQ(answersText(s), "0/20");
  s.finishedAt = "2026-10-30 10:15";
  s.correctAnswersCount = 16;
  // The finish time and the counts are joined by a middle dot, U+00B7. Once answersCount is
  // cleared, only the time is left, even though correctAnswersCount is still set.
  EXPECT_EQ(resultCardLine(s), "2026-10-30 10:15 \u00B7 16/20 to'g'ri");
  s.answersCount.reset();
  EXPECT_EQ(resultCardLine(s), "2026-10-30 10:15");
}

TEST(ResultLooks, ScorePillLeavesMissingPartsEmpty) {
  SessionSummary s;
  // With both parts missing, only the separator and its spaces remain.
  EXPECT_EQ(scorePillText(s), " \u00B7 ");
  s.grade = Grade::aPlus;
  s.gradeLabel = "A'lo";
  EXPECT_EQ(scorePillText(s), "A+ \u00B7 A'lo");
}

TEST(ResultLooks, CameraViolations) {
  // Only a positive count shows as danger. Zero and negative counts are neutral.
  EXPECT_EQ(test::toneOf(cameraColor(0)), "neutral");
  EXPECT_EQ(test::toneOf(cameraColor(1)), "danger");
  EXPECT_EQ(test::toneOf(cameraColor(-2)), "neutral");
}

TEST(ResultLooks, IndicatorThresholdsAndBar) {
  struct Case {
    double percentage;
    const char* tone;
    double fill;
  };
  // 85 and above is success, 65 up to just below 85 is brand, and anything lower is warning. The
  // fill is the percentage divided by 100 and clamped to 0 to 1, so 130 gives 1 and -5 gives 0.
  for (const Case& c : {Case{85, "success", 0.85}, Case{84.9, "brand", 0.849}, Case{65, "brand", 0.65},
                        Case{64.9, "warning", 0.649}, Case{130, "success", 1}, Case{-5, "warning", 0}}) {
    EXPECT_EQ(test::toneOf(indicatorColor(c.percentage)), c.tone) << c.percentage;
    EXPECT_DOUBLE_EQ(indicatorFill(c.percentage), c.fill) << c.percentage;
  }
}

TEST(ResultLooks, FocusAreaLine) {
  // The second string of the pair comes first, so {"Y","X"} reads "X: Y". An empty first part
  // still keeps the colon.
  EXPECT_EQ(focusAreaText({"Y", "X"}), "X: Y");
  EXPECT_EQ(focusAreaText({"Y", ""}), ": Y");
}

TEST(CertificateLooks, ColourTitleRowsAndFileName) {
  Certificate c;
  c.certificateNumber = "VM-2026-000874";
  c.issuedAt = "2026-10-31";
  EXPECT_EQ(test::toneOf(certificateColor(c)), "brand");
  EXPECT_EQ(certificateTitle(c), "Sertifikat");
  EXPECT_EQ(certificateFileName(c), "VM-2026-000874.pdf");
  auto rows = certificateRows(c);
  // There are always five rows, and a missing value shows as a dash. Without a grade, the colour
  // is brand.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{"Tanlov", "\u2014"}));
  EXPECT_EQ(rows[3], (std::pair<std::string, std::string>{"Ball", "\u2014"}));
  EXPECT_EQ(rows[4], (std::pair<std::string, std::string>{"Berilgan sana", "2026-10-31"}));

  c.grade = Grade::c;
  c.percentage = 72.5;
  c.contestTitle = "Tanlov";
  // Grade C turns the colour to warning, and the score row shows 72.5 rounded to "73%".
  EXPECT_EQ(test::toneOf(certificateColor(c)), "warning");
  EXPECT_EQ(certificateRows(c)[3].second, "73%");
  c.certificateNumber = "";
  // The file name is the certificate number plus ".pdf", even when the number is empty.
  EXPECT_EQ(certificateFileName(c), ".pdf");
}

}  // namespace
}  // namespace vm
