// Attendance: today, thirty days of history, the month's figures, check-in and check-out.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "demo_calendar.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// A check-in strictly after this time is marked late, and the same value is reported in the
// settings.
constexpr const char* kWorkStart = "09:00";

Json dayJson(const DemoDay& d) {
  // Turns an empty optional into JSON null and a set one into its value, for the check times and
  // the worked hours.
  auto opt = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{"id", d.id},
              {"iso", d.iso},
              {"date", d.date},
              {"day_name", d.dayName},
              {"check_in_at", opt(d.checkIn)},
              {"check_out_at", opt(d.checkOut)},
              {"status", d.status},
              {"status_label", d.statusLabel},
              {"worked_hours", opt(d.workedHours)},
              {"face_verified", d.faceVerified}};
}

// Parses the leading hours and minutes into minutes since midnight, and any part sscanf cannot
// read stays zero, so "09:30" gives 570 and "9" gives 540.
int minutesOf(const std::string& hhmm) {
  int h = 0, m = 0;
  std::sscanf(hhmm.c_str(), "%d:%d", &h, &m);
  return h * 60 + m;
}

// This month's days by status, today included once it has a record.
Json monthStats(const DemoAttendance& a) {
  const DemoDate today = demoDate(0);
  // The YYYY-MM prefix of today's ISO date, and any day from another month is skipped.
  const std::string month = today.iso.substr(0, 7);
  int64_t present = 0, late = 0, absent = 0, halfDay = 0, excused = 0;
  double hours = 0;
  auto count = [&](const DemoDay& d) {
    if (d.iso.substr(0, 7) != month) return;
    if (d.status == "present") ++present;
    else if (d.status == "late") ++late;
    else if (d.status == "absent") ++absent;
    else if (d.status == "half_day") ++halfDay;
    else if (d.status == "excused") ++excused;
    // Hours are added for every day of the month whatever its status, so a day with a status
    // outside the five still adds hours but no count.
    hours += d.workedHours.value_or(0);
  };
  if (a.today) count(*a.today);
  for (const auto& d : a.history) count(d);
  // total_days sums only the five known statuses, and worked hours are rounded to one decimal, so
  // 37.46 becomes 37.5.
  return Json{{"present", present},   {"late", late},
              {"absent", absent},     {"half_day", halfDay},
              {"excused", excused},   {"total_days", present + late + absent + halfDay + excused},
              {"worked_hours", std::round(hours * 10) / 10}};
}

// A 422 answer whose errors map names the one field that blocked the action.
Response refused(const std::string& field, const std::string& message) {
  return Response::json({{"message", message}, {"errors", {{field, {message}}}}}, 422);
}

// True when the day's settings require face verification and the user has not registered a face
// yet.
bool needsFace(DemoState& state, int64_t userId) {
  return state.daily.of(userId).requireFace && !state.users.at(userId).faceRegistered;
}

}  // namespace

void addAttendanceRoutes(Router& router, DemoState& state) {
  const std::string base = std::string(kApi) + "/attendance";

  router.get(base, signedInOnly(state, [&state](const Request&, int64_t id) {
               const DemoAttendance& a = state.daily.of(id);
               const DemoUser& user = state.users.at(id);
               Json history = Json::array();
               for (const auto& d : a.history) history.push_back(dayJson(d));
               return Response::json({
                   {"today", a.today ? dayJson(*a.today) : Json(nullptr)},
                   {"history", history},
                   {"month_stats", monthStats(a)},
                   {"settings",
                    {{"work_start_time", kWorkStart},
                     {"work_end_time", "18:00"},
                     {"require_face_verification", a.requireFace},
                     {"require_location", false}}},
                   {"face_id", {{"registered", user.faceRegistered},
                                {"registered_at", user.faceRegistered ? Json("2026-09-14 09:12") : Json(nullptr)}}},
               });
             }));

  router.post(base + "/check-in", signedInOnly(state, [&state](const Request&, int64_t id) {
                DemoAttendance& a = state.daily.of(id);
                // The face check runs before the duplicate check, so a user who still needs face
                // registration is told that first.
                if (needsFace(state, id)) return refused("face_id", "Avval Face ID ni ro'yxatdan o'tkazing.");
                if (a.today && a.today->checkIn) return refused("check_in", "Bugun ishga kelganingiz allaqachon qayd etilgan.");
                const DemoDate d = demoDate(0);
                const std::string now = nowTime();
                // Late only when strictly past the start, so 09:00 counts as on time and 09:01 as
                // late.
                const bool late = minutesOf(now) > minutesOf(kWorkStart);
                // Replaces today's record outright, and the id is derived from the user, so user 7
                // gets 7030. face_verified copies whether face checks are required that day.
                a.today = DemoDay{id * 1000 + 30, d.iso, d.date, d.dayName, now, std::nullopt,
                                  late ? "late" : "present", late ? "Kechikdi" : "O'z vaqtida", std::nullopt,
                                  a.requireFace};
                return Response::json({{"message", "Ish kuni boshlandi."}, {"today", dayJson(*a.today)}});
              }));

  router.post(base + "/check-out", signedInOnly(state, [&state](const Request&, int64_t id) {
                DemoAttendance& a = state.daily.of(id);
                // Check-out needs a check-in today and is refused a second time, so each time is
                // set only once.
                if (!a.today || !a.today->checkIn) return refused("check_out", "Avval ishni boshlang.");
                if (a.today->checkOut) return refused("check_out", "Bugungi ish kuni allaqachon yakunlangan.");
                const std::string now = nowTime();
                a.today->checkOut = now;
                // Clamped at zero so that a check-out time reading earlier than the check-in never
                // gives negative hours.
                const int minutes = std::max(0, minutesOf(now) - minutesOf(*a.today->checkIn));
                // Rounded to two decimals, so 09:15 to 17:50 is 515 minutes, or 8.5833 hours,
                // stored as 8.58.
                a.today->workedHours = std::round(minutes / 60.0 * 100) / 100;
                return Response::json({{"message", "Ish kuni yakunlandi."}, {"today", dayJson(*a.today)}});
              }));
}

}  // namespace devserver
