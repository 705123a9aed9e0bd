#include "daily_state.h"

#include "demo_calendar.h"

namespace devserver {

namespace {

DemoDay day(int64_t id, const DemoDate& d, std::optional<std::string> in, std::optional<std::string> out,
            std::string status, std::string label, std::optional<double> hours) {
  const bool verified = in.has_value();
  return DemoDay{id, d.iso, d.date, d.dayName, std::move(in), std::move(out), std::move(status), std::move(label),
                 hours, verified};
}

// Thirty days before today: weekends off, mostly on time, a few late days,
// one absence, one half day and one excused day. The three special days move
// to the next plain working day, so every calendar date shows all of them.
std::vector<DemoDay> history(int64_t userId, int seed) {
  enum class Kind { present, weekend, late, absent, halfDay, excused };
  Kind kinds[31];
  for (int back = 1; back <= 30; ++back) {
    int k = (back + seed) % 11;
    kinds[back] = demoDate(back).weekday >= 6 ? Kind::weekend : (k == 3 || k == 7) ? Kind::late : Kind::present;
  }
  const std::pair<int, Kind> special[] = {{9 + seed, Kind::absent}, {16 + seed, Kind::halfDay}, {22 + seed, Kind::excused}};
  for (auto [want, kind] : special)
    for (int back = want; back <= 30; ++back)
      if (kinds[back] == Kind::present) {
        kinds[back] = kind;
        break;
      }

  std::vector<DemoDay> days;
  for (int back = 1; back <= 30; ++back) {
    DemoDate d = demoDate(back);
    int64_t id = userId * 1000 + (30 - back);
    switch (kinds[back]) {
      case Kind::weekend:
        days.push_back(day(id, d, std::nullopt, std::nullopt, "weekend", "Dam olish", std::nullopt));
        break;
      case Kind::late:
        if ((back + seed) % 11 == 3)
          days.push_back(day(id, d, "09:17", "18:05", "late", "Kechikdi", 8.8));
        else
          days.push_back(day(id, d, "09:32", "18:10", "late", "Kechikdi", 8.6));
        break;
      case Kind::absent:
        days.push_back(day(id, d, std::nullopt, std::nullopt, "absent", "Kelmadi", std::nullopt));
        break;
      case Kind::halfDay:
        days.push_back(day(id, d, "08:55", "13:10", "half_day", "Yarim kun", 4.25));
        break;
      case Kind::excused:
        days.push_back(day(id, d, std::nullopt, std::nullopt, "excused", "Sababli", std::nullopt));
        break;
      case Kind::present: {
        const char* ins[] = {"08:41", "08:47", "08:52", "08:38", "08:56"};
        const char* outs[] = {"18:02", "18:15", "17:58", "18:20", "18:07"};
        const double hours[] = {9.35, 9.45, 9.1, 9.7, 9.2};
        days.push_back(day(id, d, ins[back % 5], outs[back % 5], "present", "O'z vaqtida", hours[back % 5]));
        break;
      }
    }
  }
  return days;
}

Json contest(int64_t id, const char* title, const char* status, const char* label, const char* startAt) {
  return Json{{"id", id}, {"title", title}, {"status", status}, {"status_label", label},
              {"start_at", startAt ? Json(startAt) : Json(nullptr)}};
}

Json session(int64_t id, const std::string& finishedAt, double percentage, const char* grade, const char* label,
             int answers, int correct) {
  return Json{{"id", id},           {"finished_at", finishedAt}, {"percentage", percentage},
              {"grade", grade},     {"grade_label", label},      {"answers_count", answers},
              {"correct_answers_count", correct}, {"interview_score", nullptr}, {"camera_violations", 0}};
}

Json certificate(int64_t id, const std::string& number, const std::string& issued, const std::string& user,
                 const char* grade, const char* label, double percentage, const char* contest) {
  return Json{{"id", id},
              {"certificate_number", number},
              {"issued_at", issued},
              {"user_name", user},
              {"position", "Bosh mutaxassis"},
              {"organization", "Toshkent shahar hokimligi"},
              {"grade", grade},
              {"grade_label", label},
              {"total_score", percentage},
              {"percentage", percentage},
              {"contest_title", contest},
              {"verify_url", "https://velmora.uz/verify/" + number},
              {"qr", nullptr}};
}

}  // namespace

std::map<int64_t, DemoAttendance> DailyState::seedAttendance() {
  std::map<int64_t, DemoAttendance> a;
  a[1] = {true, history(1, 0), std::nullopt};
  a[2] = {false, history(2, 2), std::nullopt};
  a[3] = {true, history(3, 4), std::nullopt};
  return a;
}

DemoDashboardSeed DailyState::seedDashboard() {
  DemoDashboardSeed s;
  s.contests = Json::array({
      contest(11, "Davlat xizmatchilari uchun malaka testi (2026, IV chorak)", "upcoming", "Tez orada",
              "22.12.2026 10:00"),
      contest(12, "Raqamli savodxonlik: asosiy daraja", "active", "Faol", "15.12.2026 09:00"),
      contest(13, "Ish yuritish va hujjat aylanishi", "upcoming", "Ro'yxatga olish ochiq", nullptr),
  });
  s.sessions[1] = Json::array({
      session(301, demoDate(3).date + " 11:42", 86.5, "A", "A'lo", 40, 35),
      session(298, demoDate(12).date + " 15:08", 72.5, "B", "Yaxshi", 30, 22),
      session(290, demoDate(26).date + " 10:31", 58.0, "C", "Qoniqarli", 25, 15),
  });
  s.sessions[2] = Json::array();
  s.sessions[3] = Json::array({session(305, demoDate(6).date + " 14:20", 64.0, "C", "Qoniqarli", 30, 19)});
  s.certificates[1] = Json::array({certificate(71, "VM-2026-00071", demoDate(3).date, "Dilnoza Karimova", "A", "A'lo",
                                               86.5, "Davlat xizmatchilari uchun malaka testi (2026, III chorak)")});
  s.certificates[2] = Json::array();
  s.certificates[3] = Json::array();
  s.applications[1] = {{11, "approved"}, {12, "pending"}};
  s.applications[3] = {{11, "rejected"}};
  s.ranks = {{1, 3}, {3, 41}};
  s.activity[1] = {0, 1, 0, 0, 2, 1, 0, 0, 3, 1, 0, 2, 0, 1};
  s.activity[2] = std::vector<int64_t>(14, 0);
  s.activity[3] = {0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0};
  return s;
}

}  // namespace devserver
