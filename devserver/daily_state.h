#pragma once
// The demo's attendance days.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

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

struct DailyState {
  std::map<int64_t, DemoAttendance> attendance = seedAttendance();

  static std::map<int64_t, DemoAttendance> seedAttendance();
  // The user's attendance; an account without a seeded history gets a plain one.
  DemoAttendance& of(int64_t userId);
};

}  // namespace devserver
