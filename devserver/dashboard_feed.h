#pragma once
// What "/dashboard" shows, each piece from one function. They read the seeded
// stand-ins in DailyState; point them at the contests, results and
// certificates stores to make the dashboard show the same records as those screens.

#include <cstdint>

#include "demo_state.h"

namespace devserver {

// Contests the user can still take, with their application state.
Json upcomingContests(const DemoState& state, int64_t userId);
// The user's latest finished sessions, most recent first.
Json recentSessions(const DemoState& state, int64_t userId);
Json userCertificates(const DemoState& state, int64_t userId);
// Tests taken, average and best score (from recentSessions) and the rank.
Json dashboardStats(const DemoState& state, int64_t userId);
// Tests taken per day over the last 14 days, oldest first.
Json testActivity(const DemoState& state, int64_t userId);

}  // namespace devserver
