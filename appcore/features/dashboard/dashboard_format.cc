/*
 * Turns dashboard numbers into display values: the unread badge, the rank text and bar heights
 * scaled to the busiest day.
 */
#include "features/dashboard/dashboard_format.h"

#include <algorithm>
#include <cmath>

namespace vm {

std::optional<std::string> unreadBadgeText(int64_t count) {
  if (count <= 0) return std::nullopt;
  // Ten and above become "9+"; zero or a negative count gives no badge.
  if (count >= 10) return std::string("9+");
  return std::to_string(count);
}


std::string rankText(const std::optional<int64_t>& rank) {
  return rank ? "#" + std::to_string(*rank) : std::string("\u2014");
}

std::vector<double> activityBarHeights(const std::vector<ActivityPoint>& points) {
  constexpr double kMaxBar = 62, kMinBar = 4;
  // max starts at 1 so that an all-zero week divides by 1, and every bar then gets the 4 px floor.
  int64_t max = 1;
  for (const auto& p : points) max = std::max(max, p.tests);
  std::vector<double> heights;
  heights.reserve(points.size());
  // Heights scale linearly to the busiest day: with a maximum of 8 tests, 4 tests give 31 px, and
  // 0 tests give 0, which the clamp raises to 4.
  for (const auto& p : points) heights.push_back(std::clamp(double(p.tests) * kMaxBar / double(max), kMinBar, kMaxBar));
  return heights;
}

}  // namespace vm
