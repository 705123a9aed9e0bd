/*
 * Produces attendance: a generated thirty-day history per user, and a per-user accessor that
 * creates missing records and folds a stale check-in into the history. history picks a kind for
 * each past day from its weekday and a seed, then turns each kind into a DemoDay with fixed times.
 * seedAttendance gives users 1 to 4 different seeds, so their patterns differ. of() is the way
 * into a user's record.
 */
#include "daily_state.h"

#include <algorithm>

#include "demo_calendar.h"

namespace devserver {

namespace {

DemoDay day(int64_t id, const DemoDate& d, std::optional<std::string> in, std::optional<std::string> out,
            std::string status, std::string label, std::optional<double> hours) {
  // A day counts as face-verified exactly when it has a check-in time.
  const bool verified = in.has_value();
  return DemoDay{id, d.iso, d.date, d.dayName, std::move(in), std::move(out), std::move(status), std::move(label),
                 hours, verified};
}

// Thirty days before today: weekends off, mostly on time, a few late days,
// one absence, one half day and one excused day. The three special days move
// to the next plain working day, so every calendar date shows all of them.
std::vector<DemoDay> history(int64_t userId, int seed) {
  enum class Kind { present, weekend, late, absent, halfDay, excused };
  // Indexed by days back, 1 to 30; slot 0 is never used.
  Kind kinds[31];
  for (int back = 1; back <= 30; ++back) {
    // With seed 0, days 3, 14, 25 (k of 3) and 7, 18, 29 (k of 7) are late, unless they fall on a
    // Saturday or Sunday.
    int k = (back + seed) % 11;
    kinds[back] = demoDate(back).weekday >= 6 ? Kind::weekend : (k == 3 || k == 7) ? Kind::late : Kind::present;
  }
  // Each special kind takes the first still-present day at or beyond its target. With seed 0, the
  // absence lands on day 9, or on 10, 11 and so on if day 9 is a weekend or late. A kind that
  // finds no present day by day 30 is dropped.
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
    // Ids grow towards today: for user 2, the day 30 back gets 2000 and yesterday gets 2029. Days
    // are pushed most recent first.
    int64_t id = userId * 1000 + (30 - back);
    switch (kinds[back]) {
      case Kind::weekend:
        days.push_back(day(id, d, std::nullopt, std::nullopt, "weekend", "Dam olish", std::nullopt));
        break;
      case Kind::late:
        // Repeats the first loop's test to tell the two late times apart.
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
        // back % 5 cycles the five sets of times, so a given offset always gets the same times.
        days.push_back(day(id, d, ins[back % 5], outs[back % 5], "present", "O'z vaqtida", hours[back % 5]));
        break;
      }
    }
  }
  return days;
}

}  // namespace

std::map<int64_t, DemoAttendance> DailyState::seedAttendance() {
  std::map<int64_t, DemoAttendance> a;
  // Users 1 and 3 require face verification; seeds 0, 2, 4 and 6 shift each user's pattern.
  a[1] = {true, history(1, 0), std::nullopt};
  a[2] = {false, history(2, 2), std::nullopt};
  a[3] = {true, history(3, 4), std::nullopt};
  a[4] = {false, history(4, 6), std::nullopt};
  return a;
}

DemoAttendance& DailyState::of(int64_t userId) {
  auto it = attendance.find(userId);
  if (it == attendance.end())
    it = attendance.emplace(userId, DemoAttendance{false, history(userId, int(userId % 7)), std::nullopt}).first;
  DemoAttendance& a = it->second;
  // A day checked in before midnight (or before a restart on another day) joins the history.
  if (a.today && a.today->iso != demoDate(0).iso) {
    // A today already present in the history replaces that entry; otherwise it is put in front as
    // the newest day.
    auto same =
        std::find_if(a.history.begin(), a.history.end(), [&](const DemoDay& d) { return d.iso == a.today->iso; });
    if (same != a.history.end())
      *same = *a.today;
    else
      a.history.insert(a.history.begin(), *a.today);
    // Clearing it lets the next check-in start a new day.
    a.today.reset();
  }
  return a;
}

}  // namespace devserver
