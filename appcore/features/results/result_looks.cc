/*
 * Pure helpers that turn a result's optional fields into text and colours. None of them keeps any
 * state.
 */
#include "features/results/result_looks.h"

#include <algorithm>

#include "core/utils/numbers.h"

namespace vm {

std::string gradeText(std::optional<Grade> grade) { return grade ? std::string(gradeLetter(*grade)) : kDash; }

Argb gradeTint(std::optional<Grade> grade) { return grade ? Argb(gradeColor(*grade)) : kMissingColor; }

Argb gradeAccent(std::optional<Grade> grade) { return grade ? Argb(gradeColor(*grade)) : kPrimaryColor; }

std::string resultCardLine(const SessionSummary& s) {
  std::string line;
  // For example, a finish text F with 3 of 20 correct gives "F · 3/20 to'g'ri". With only the
  // counts it gives "3/20 to'g'ri", with no separator in front.
  if (s.finishedAt) line = *s.finishedAt;
  if (s.answersCount) {
    if (!line.empty()) line += " \u00B7 ";
    line += std::to_string(s.correctAnswersCount.value_or(0)) + "/" + std::to_string(*s.answersCount) + " to'g'ri";
  }
  return line;
}

std::string answersText(const SessionSummary& s) {
  if (!s.answersCount) return kDash;
  return std::to_string(s.correctAnswersCount.value_or(0)) + "/" + std::to_string(*s.answersCount);
}

// Any count below 1, negative included, takes the neutral colour.
Argb cameraColor(int64_t violations) { return violations < 1 ? kNeutralColor : kDangerColor; }

std::string scorePillText(const SessionSummary& s) {
  std::string letter = s.grade ? std::string(gradeLetter(*s.grade)) : "";
  // With neither a grade nor a label, the result is " · ".
  return letter + " \u00B7 " + s.gradeLabel.value_or("");
}

Argb indicatorColor(double percentage) {
  // The bounds are inclusive: 85 is green, 84.9 is blue, and 64.9 is amber.
  if (percentage >= 85) return kSuccessColor;
  if (percentage >= 65) return kPrimaryColor;
  return kWarningColor;
}

// For example, 42 gives 0.42, 120 gives 1, and -5 gives 0.
double indicatorFill(double percentage) { return std::clamp(percentage / 100.0, 0.0, 1.0); }

std::string focusAreaText(const FocusArea& area) { return area.indicator + ": " + area.action; }

}  // namespace vm
