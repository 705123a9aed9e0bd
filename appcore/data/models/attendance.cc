/*
 * Turns the service's attendance answer into AttendanceData, with each part (today, history, month
 * counts, settings, face registration) read by its own fromJson. Status text becomes the enum
 * through attendanceStatusFrom, and the enum maps to an ARGB colour and a short chart word. The
 * month counts and settings take a pointer and fall back to defaults when there is no object; a
 * day record has no such fallback.
 */
#include "data/models/attendance.h"

#include "data/models/reading.h"

namespace vm {

AttendanceStatus attendanceStatusFrom(const std::optional<std::string>& text) {
  // Both a missing status and any unmatched text give absent, and the match is exact, so "Late"
  // with a capital letter also counts as absent.
  if (!text) return AttendanceStatus::absent;
  if (*text == "present") return AttendanceStatus::present;
  if (*text == "late") return AttendanceStatus::late;
  if (*text == "half_day") return AttendanceStatus::halfDay;
  if (*text == "excused") return AttendanceStatus::excused;
  return AttendanceStatus::absent;
}

uint32_t attendanceStatusColor(AttendanceStatus s) {
  switch (s) {
    case AttendanceStatus::present: return 0xFF16A34A;
    case AttendanceStatus::late: return 0xFFF59E0B;
    case AttendanceStatus::absent: return 0xFFDC2626;
    case AttendanceStatus::halfDay: return 0xFF0FB5A6;
    case AttendanceStatus::excused: return 0xFF2563EB;
  }
  // Reached only when s holds a value outside the five enumerators; the absent colour is returned
  // so every path yields a colour.
  return 0xFFDC2626;
}

std::string_view attendanceStatusShortLabel(AttendanceStatus s) {
  switch (s) {
    case AttendanceStatus::present: return "Keldi";
    case AttendanceStatus::late: return "Kechikdi";
    case AttendanceStatus::absent: return "Kelmadi";
    case AttendanceStatus::halfDay: return "Yarim kun";
    case AttendanceStatus::excused: return "Sababli";
  }
  // Same fallback as the colour: a value outside the enumerators gets the absent word.
  return "Kelmadi";
}

AttendanceDay AttendanceDay::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "day");
  // Checked so a malformed record is refused, though nothing of them is kept.
  (void)read::integer(root, "id");
  (void)read::text(root, "iso");
  (void)read::boolean(root, "face_verified");
  AttendanceDay d;
  // The date, day name and status label fall back to empty text, while the times and worked hours
  // stay unset when missing.
  d.date = read::text(root, "date", "");
  d.dayName = read::text(root, "day_name", "");
  d.checkInAt = read::text(root, "check_in_at");
  d.checkOutAt = read::text(root, "check_out_at");
  d.status = attendanceStatusFrom(read::text(root, "status"));
  d.statusLabel = read::text(root, "status_label", "");
  d.workedHours = read::real(root, "worked_hours");
  return d;
}

AttendanceSettings AttendanceSettings::fromJson(const Json* json) {
  AttendanceSettings s;
  // A null pointer means the answer carried no settings object, so face verification is then not
  // required.
  if (!json) return s;
  const Json& root = read::asObject(*json, "settings");
  (void)read::text(root, "work_start_time");
  (void)read::text(root, "work_end_time");
  (void)read::boolean(root, "require_location");
  s.requireFaceVerification = read::boolean(root, "require_face_verification", false);
  return s;
}

// Drawing order differs from the enum order, with absent last; for example present 18, late 2,
// absent 1 gives 18, 2, 0, 0, 1.
std::array<std::pair<AttendanceStatus, int64_t>, 5> MonthStats::distribution() const {
  return {{{AttendanceStatus::present, present},
           {AttendanceStatus::late, late},
           {AttendanceStatus::halfDay, halfDay},
           {AttendanceStatus::excused, excused},
           {AttendanceStatus::absent, absent}}};
}

MonthStats MonthStats::fromJson(const Json* json) {
  MonthStats m;
  if (!json) return m;
  const Json& root = read::asObject(*json, "month_stats");
  (void)read::real(root, "total_days");
  (void)read::real(root, "worked_hours");
  // Each missing count becomes 0, so an object holding only "present": 18 yields 18 and four
  // zeros.
  m.present = read::integer(root, "present").value_or(0);
  m.late = read::integer(root, "late").value_or(0);
  m.absent = read::integer(root, "absent").value_or(0);
  m.halfDay = read::integer(root, "half_day").value_or(0);
  m.excused = read::integer(root, "excused").value_or(0);
  return m;
}

AttendanceData AttendanceData::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "attendance");
  AttendanceData a;
  // today stays unset unless _object finds an object under "today".
  if (const Json* today = _object(root, "today")) a.today = AttendanceDay::fromJson(*today);
  a.history = _list(root, "history", AttendanceDay::fromJson);
  // read::object gives a pointer that may be null, which the pointer overloads turn into zeros,
  // defaults or an unregistered face.
  a.monthStats = MonthStats::fromJson(read::object(root, "month_stats"));
  a.settings = AttendanceSettings::fromJson(read::object(root, "settings"));
  a.faceId = FaceId::fromJson(read::object(root, "face_id"));
  return a;
}

}  // namespace vm
