#pragma once
// The user's attendance: today, the recent days, the month's figures and
// whether check-in needs a registered face.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/api/json.h"
#include "data/models/auth_user.h"

namespace vm {

enum class AttendanceStatus { present, late, absent, halfDay, excused };

// The status the service's text names; anything else, or nothing, is absent.
AttendanceStatus attendanceStatusFrom(const std::optional<std::string>& text);
// ARGB.
uint32_t attendanceStatusColor(AttendanceStatus s);
// The month chart's short word ("Keldi").
std::string_view attendanceStatusShortLabel(AttendanceStatus s);

// One working day of the user.
struct AttendanceDay {
  std::string date;
  std::string dayName;
  std::optional<std::string> checkInAt;  // times of day as the service wrote them
  std::optional<std::string> checkOutAt;
  AttendanceStatus status = AttendanceStatus::absent;
  std::string statusLabel;
  std::optional<double> workedHours;

  static AttendanceDay fromJson(const Json& json);
};

struct AttendanceSettings {
  bool requireFaceVerification = false;

  // nullptr (no object) gives the defaults.
  static AttendanceSettings fromJson(const Json* json);
};

// Day counts of the current month.
struct MonthStats {
  int64_t present = 0;
  int64_t late = 0;
  int64_t absent = 0;
  int64_t halfDay = 0;
  int64_t excused = 0;

  // The counts in drawing order: present, late, half day, excused, absent.
  std::array<std::pair<AttendanceStatus, int64_t>, 5> distribution() const;

  // nullptr (no object) gives all zeros.
  static MonthStats fromJson(const Json* json);
};

struct AttendanceData {
  std::optional<AttendanceDay> today;
  std::vector<AttendanceDay> history;  // most recent first
  MonthStats monthStats;
  AttendanceSettings settings;
  FaceId faceId;

  static AttendanceData fromJson(const Json& json);
};

}  // namespace vm
