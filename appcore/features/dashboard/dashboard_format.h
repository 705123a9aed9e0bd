#pragma once
// How the dashboard writes its figures and sizes its activity bars.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/models/dashboard_data.h"

namespace vm {

// The unread badge: nothing for 0 (no badge), the digit for 1 to 9, "9+" beyond.
std::optional<std::string> unreadBadgeText(int64_t count);

// "#3", or "—" without a rank.
std::string rankText(const std::optional<int64_t>& rank);

// The activity chart's bar heights, in the order received (area 62 high).
std::vector<double> activityBarHeights(const std::vector<ActivityPoint>& points);

}  // namespace vm
