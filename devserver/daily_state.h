#pragma once
// The demo's attendance days and the dashboard's seeded feed.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "router.h"

namespace devserver {

struct DemoDay {
  int64_t id = 0;
  std::string iso;  // YYYY-MM-DD
  std::string date;
  std::string dayName;
  std::optional<std::string> checkIn;  // HH:MM
  std::optional<std::string> checkOut;
  std::string status;
  std::string statusLabel;
  std::optional<double> workedHours;
  bool faceVerified = false;
};

struct DemoAttendance {
  bool requireFace = false;
  std::vector<DemoDay> history;  // most recent first, today not included
  std::optional<DemoDay> today;  // set by the first check-in of the day
};

// Stand-ins for the contests, results and certificates stores until the
// dashboard reads theirs (see dashboard_feed.h).
struct DemoDashboardSeed {
  Json contests = Json::array();
  std::map<int64_t, std::map<int64_t, std::string>> applications;  // per user: contest id -> state
  std::map<int64_t, Json> sessions;      // per user, most recent first
  std::map<int64_t, Json> certificates;  // per user
  std::map<int64_t, int64_t> ranks;      // per user
  std::map<int64_t, std::vector<int64_t>> activity;  // tests per day, oldest first, ending today
};

struct DailyState {
  std::map<int64_t, DemoAttendance> attendance = seedAttendance();
  DemoDashboardSeed dashboard = seedDashboard();

  static std::map<int64_t, DemoAttendance> seedAttendance();
  static DemoDashboardSeed seedDashboard();
};

}  // namespace devserver
