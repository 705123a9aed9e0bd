#pragma once
// What "/dashboard" shows, each piece from one function, read from the same
// contests, results and certificates the other screens show.

#include <cstdint>

#include "demo_state.h"

namespace devserver {

// Contests that are not over and the user has not taken yet, with their application state.
Json upcomingContests(DemoState& state, int64_t userId);
// The user's latest results, most recent first.
Json recentSessions(const DemoState& state, int64_t userId);
// The user's certificates, newest first, as sent to `origin`.
Json userCertificates(const DemoState& state, int64_t userId, const std::string& origin);
// Tests taken, average and best score over every result, and the rank the average earns.
Json dashboardStats(const DemoState& state, int64_t userId);
// Tests finished per day over the last 7 days, oldest first.
Json testActivity(const DemoState& state, int64_t userId);

}  // namespace devserver
