// The dashboard, attendance, history and face setup screens in both themes.
// With VELMORA_SHOTS_DIR set, each is saved there as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "app/theme/app_theme.h"
#include "features/attendance/attendance_history_page.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/shell/home_shell.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// Builds the body served for /api/v1/attendance: a "today" entry, seven history days, month
// counts, a face verification setting and a registered face. History dates count back from
// 14.12.2026, so i = 0 gives "14.12.2026" and i = 6 gives "08.12.2026".
Json attendanceAnswer() {
  Json history = Json::array();
  const char* names[] = {"Dushanba", "Juma", "Payshanba", "Chorshanba", "Seshanba", "Dushanba", "Yakshanba"};
  const char* statuses[] = {"present", "late", "present", "absent", "half_day", "present", "weekend"};
  const char* labels[] = {"O'z vaqtida", "Kechikdi", "O'z vaqtida", "Kelmadi", "Yarim kun", "O'z vaqtida",
                          "Dam olish"};
  // A zero marks a day not worked. For those days check-in, check-out and worked_hours are sent as
  // JSON null rather than as zero.
  const double hours[] = {9.2, 8.6, 9.35, 0, 4.25, 9.1, 0};
  for (int i = 0; i < 7; ++i) {
    bool worked = hours[i] > 0;
    // Only i == 1, the "late" day, checks in at 09:24. Every other worked day checks in at 08:47
    // and checks out at 18:05.
    history.push_back({{"date", std::to_string(14 - i) + ".12.2026"},
                       {"day_name", names[i]},
                       {"check_in_at", worked ? Json(i == 1 ? "09:24" : "08:47") : Json(nullptr)},
                       {"check_out_at", worked ? Json("18:05") : Json(nullptr)},
                       {"status", statuses[i]},
                       {"status_label", labels[i]},
                       {"worked_hours", worked ? Json(hours[i]) : Json(nullptr)}});
  }
  // Today has a check-in but no check-out or worked hours.
  return Json{{"today",
               {{"date", "15.12.2026"}, {"day_name", "Seshanba"}, {"check_in_at", "08:52"}, {"status", "present"},
                {"status_label", "O'z vaqtida"}}},
              {"history", history},
              {"month_stats", {{"present", 9}, {"late", 2}, {"absent", 1}, {"half_day", 1}, {"excused", 1}}},
              {"settings", {{"require_face_verification", true}}},
              {"face_id", {{"registered", true}}}};
}

// Opens each screen in the light theme and then in the dark theme, waiting for its content before
// each screen is passed to lookOver.
TEST(DailyShots, DashboardAttendanceHistoryAndFace) {
  ScreenHarness h;
  AppConfigData config;
  // A config is installed for the run and cleared at the end, so later tests in the process do not
  // inherit it.
  config.latestVersion = "1.0.1";
  AppConfigStore::instance().setConfig(config);
  h.server.on("GET", "/api/v1/auth/me",
              ScriptedResponse::json(200, Json{{"user",
                                                {{"id", 1},
                                                 {"name", "Dilnoza Karimova"},
                                                 {"profile_status", "approved"},
                                                 {"unread_notifications", 3}}}}));
  // The profile is rejected with a reason, and there are seven activity points, so the capture
  // includes the rejection text and a full chart.
  h.server.on("GET", "/api/v1/dashboard", ScriptedResponse::json(200, Json::parse(R"json({
    "profileStatus": "rejected",
    "profileRejectionReason": "Diplom nusxasi o'qilmaydi: aniqroq skanerlangan faylni yuklang.",
    "stats": {"tests_count": 3, "avg_score": 72.3, "rank": 3},
    "activity": [{"date": "09.12", "tests": 0}, {"date": "10.12", "tests": 1}, {"date": "11.12", "tests": 3},
                 {"date": "12.12", "tests": 0}, {"date": "13.12", "tests": 2}, {"date": "14.12", "tests": 1},
                 {"date": "15.12", "tests": 4}],
    "upcomingContests": [{"id": 11, "title": "Davlat xizmatchilari uchun malaka testi (2026, IV chorak)",
                          "status_label": "Tez orada", "start_at": "22.12.2026 10:00", "application_status": "approved"},
                         {"id": 13, "title": "Ish yuritish va hujjat aylanishi", "status_label": "Ro'yxatga olish ochiq"}],
    "recentSessions": [{"id": 301, "finished_at": "12.12.2026 11:42", "percentage": 86.5, "grade": "A",
                        "grade_label": "A'lo"},
                       {"id": 298, "finished_at": "03.12.2026 15:08", "percentage": 58, "grade": "C",
                        "grade_label": "Qoniqarli"}]})json")));
  h.server.on("GET", "/api/v1/attendance", ScriptedResponse::json(200, attendanceAnswer()));
  auto save = [&](const std::string& name, bool dark) { lookOver(h.window(), name, dark, 900); };  // the charts have grown
  // Each pass opens a fresh shell, so the pops at the end of the loop must take the stack back to
  // where it began.
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* shell = h.open(new HomeShell(h.repository, h.services));
    // The greeting appears only once the user and dashboard answers have been applied, so the
    // capture is not of a loading view.
    ASSERT_TRUE(h.until([&] { return findText(*shell, "Assalomu alaykum,") != nullptr; }));
    save("dashboard", dark);
    // Switches the shell to its second tab and waits for the attendance page's recent days header.
    shell->select(1);
    ASSERT_TRUE(h.until([&] { return findText(*shell, "So'nggi kunlar") != nullptr; }));
    save("attendance", dark);
    auto* history = h.open(new AttendanceHistoryPage(h.repository));
    // Waits for the first history row, which joins the date and the worked hours: i = 0 has
    // 14.12.2026 and 9.2 hours.
    ASSERT_TRUE(h.until([&] { return findText(*history, "14.12.2026 \u00B7 9.2 soat") != nullptr; }));
    save("attendance-history", dark);
    // The history page is popped first, so the face setup page opens on top of the shell.
    h.navigator().pop();
    h.open(new FaceIdSetupPage(h.repository));
    save("face-id-setup", dark);
    // The two pops remove the face setup page and then the shell.
    h.navigator().pop();
    h.navigator().pop();
  }
  // Puts back the light theme and clears the config, so later tests start from the defaults.
  applyTheme(false);
  AppConfigStore::instance().setConfig(std::nullopt);
}

}  // namespace
}  // namespace vm::test
