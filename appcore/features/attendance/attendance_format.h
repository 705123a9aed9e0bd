#pragma once
// How attendance figures are written and what today's card offers.

#include <optional>
#include <string>
#include <vector>

#include "data/models/attendance.h"

namespace vm {

// A check-in or check-out time not recorded yet.
inline constexpr const char* kNoTime = "--:--";

// `x` with exactly one decimal, ties away from zero on the exact value (7.25 -> "7.3").
std::string oneDecimal(double x);

// The first three characters of a day name, or the whole name when shorter.
std::string shortDayName(const std::string& dayName);

// The row's second line: the date, and " · 7.5 soat" when hours were worked.
std::string dayDetailLine(const AttendanceDay& day);

// The hours worked on a day, 0 when missing.
inline double hoursOf(const AttendanceDay& day) { return day.workedHours.value_or(0); }

// The average over the days with hours greater than 0; 0 when there are none.
double averageWorkedHours(const std::vector<AttendanceDay>& days);

// What today's button says and does.
struct TodayButton {
  enum class Action { none, toggle, faceSetup };
  std::string text;
  std::string icon;
  Action action;
};
TodayButton todayButton(const std::optional<AttendanceDay>& today, bool needsFaceSetup, bool busy);

}  // namespace vm
