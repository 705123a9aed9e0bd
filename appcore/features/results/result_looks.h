#pragma once
// How a result's numbers and grades read and which colours they take.

#include <cstdint>
#include <optional>
#include <string>

#include "data/models/ai_analysis.h"
#include "data/models/grade.h"
#include "data/models/session_summary.h"
#include "toolkit/style.h"

namespace vm {

inline constexpr Argb kMissingColor{0xFF94A3B8};
inline constexpr Argb kPrimaryColor{0xFF1D4ED8};
inline constexpr Argb kSuccessColor{0xFF16A34A};
inline constexpr Argb kWarningColor{0xFFF59E0B};
inline constexpr Argb kDangerColor{0xFFDC2626};
inline constexpr Argb kTealColor{0xFF0FB5A6};
inline constexpr Argb kNeutralColor{0xFF64748B};

// The grade's letter, or "—".
std::string gradeText(std::optional<Grade> grade);
// The grade's colour, or grey for no grade.
Argb gradeTint(std::optional<Grade> grade);
// The grade's colour, or the primary blue for no grade (percentages).
Argb gradeAccent(std::optional<Grade> grade);

// "finished · 3/20 to'g'ri" from the parts present; "" with none.
std::string resultCardLine(const SessionSummary& s);
// "3/20", counting a missing number of correct answers as 0; "—" without answers.
std::string answersText(const SessionSummary& s);
// Grey while there are no camera violations, red from the first.
Argb cameraColor(int64_t violations);
// "A+ · A'lo"; a missing letter or label stays empty.
std::string scorePillText(const SessionSummary& s);

// Green from 85 %, blue from 65 %, amber below.
Argb indicatorColor(double percentage);
// The share of the bar filled: percentage / 100, held between 0 and 1.
double indicatorFill(double percentage);

// "indicator: action".
std::string focusAreaText(const FocusArea& area);

// Objections shorter than this many characters are refused before sending.
inline constexpr size_t kObjectionMinChars = 10;

}  // namespace vm
