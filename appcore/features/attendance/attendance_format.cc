/*
 * Turns attendance data into display text and decides what today's button says and does. Each
 * function depends only on its arguments, so callers may call them again on every redraw.
 */
#include "features/attendance/attendance_format.h"

#include <glib.h>

#include <cmath>

#include "core/utils/text.h"

namespace vm {

// Rounds to tenths by hand. Example: 7.25 gives p = 72.5, whole 72, frac 0.5 and e = 0, so tenths
// becomes 73 and the result is "7.3".
std::string oneDecimal(double x) {
  bool negative = std::signbit(x);
  double a = std::fabs(x);
  // a * 10 = p + e exactly; the tie is decided on the exact product.
  double p = a * 10.0;
  double e = std::fma(a, 10.0, -p);
  double whole = std::floor(p);
  double frac = p - whole;
  long long tenths = (long long)whole;
  // frac is exactly 0.5 only when the rounded product lands on the tie. The fma residue e then
  // tells whether the exact product was at or above the tie, which rounds up, or just below it,
  // which stays down.
  if (frac > 0.5 || (frac == 0.5 && e >= 0)) ++tenths;
  std::string s = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  // The sign comes from signbit, but a value that rounds to 0 tenths, such as -0.04, prints "0.0"
  // without a minus.
  return negative && tenths != 0 ? "-" + s : s;
}

std::string shortDayName(const std::string& dayName) {
  if (charCount(dayName) <= 3) return dayName;
  // Three characters, not three bytes: day names carry apostrophes and letters beyond ASCII.
  const char* p = dayName.c_str();
  const char* end = g_utf8_offset_to_pointer(p, 3);
  return std::string(p, end);
}

std::string dayDetailLine(const AttendanceDay& day) {
  // Missing or zero hours leave only the date.
  if (day.workedHours && *day.workedHours > 0) return day.date + " \u00B7 " + oneDecimal(*day.workedHours) + " soat";
  return day.date;
}

double averageWorkedHours(const std::vector<AttendanceDay>& days) {
  double sum = 0;
  int worked = 0;
  for (const auto& d : days) {
    double h = hoursOf(d);
    if (h > 0) {
      sum += h;
      ++worked;
    }
  }
  // Days with zero or missing hours are left out of both the sum and the count. Example: 8, 6 and
  // one empty day average to 7, not 4.67.
  return worked ? sum / worked : 0;
}

// Text and action are chosen separately. Face setup wins for the text, while busy wins for the
// action, so needsFaceSetup with busy gives "Face ID sozlash" with action none.
TodayButton todayButton(const std::optional<AttendanceDay>& today, bool needsFaceSetup, bool busy) {
  using A = TodayButton::Action;
  bool checkedOut = today && today->checkOutAt;
  TodayButton b;
  if (needsFaceSetup)
    b.text = "Face ID sozlash";
  else if (!today || !today->checkInAt)
    b.text = "Ishni boshlash";
  else if (checkedOut)
    b.text = "Bugun yakunlandi";
  else
    b.text = "Ishni tugatish";
  b.icon = needsFaceSetup ? "face_retouching_natural" : checkedOut ? "check_circle" : "fingerprint";
  if (busy)
    b.action = A::none;
  else if (needsFaceSetup)
    b.action = A::faceSetup;
  else if (checkedOut)
    b.action = A::none;
  else
    b.action = A::toggle;
  return b;
}

}  // namespace vm
