/*
 * Builds the dashboard's JSON pieces from the shared demo state. Each function stands alone and
 * reads contests, results or certificates for one user. Three of them take the user's results from
 * resultsOf, and recentSessions keeps that list's order.
 */
#include "dashboard_feed.h"

#include <algorithm>
#include <cmath>

#include "demo_calendar.h"
#include "routes/routes.h"

namespace devserver {

namespace {
constexpr size_t kRecentResults = 3;
constexpr int kActivityDays = 7;
}  // namespace

Json upcomingContests(DemoState& state, int64_t userId) {
  ContestsState& s = state.contests;
  Json out = Json::array();
  for (const auto& c : s.contests) {
    // Leaves out finished contests and those this user has completed. Contests the user has not
    // applied to still appear, with a null application_status.
    if (c.status == "finished" || s.completedSession(userId, c.id)) continue;
    const DemoApplication* a = s.application(userId, c.id);
    out.push_back(Json{{"id", c.id},
                       {"title", c.title},
                       {"status", c.status},
                       {"status_label", c.statusLabel},
                       {"start_at", c.startAt},
                       {"application_status", a ? Json(a->status) : Json(nullptr)}});
  }
  return out;
}

Json recentSessions(const DemoState& state, int64_t userId) {
  Json out = Json::array();
  for (const DemoResult* r : resultsOf(state, userId)) {
    // Keeps only the first kRecentResults (3) entries of resultsOf's list.
    if (out.size() == kRecentResults) break;
    out.push_back(r->session);
  }
  return out;
}

Json userCertificates(const DemoState& state, int64_t userId, const std::string& origin) {
  Json out = Json::array();
  // Walks the certificate map from its highest key down.
  for (auto it = state.results.certificates.rbegin(); it != state.results.certificates.rend(); ++it)
    if (it->second.userId == userId) out.push_back(certificateForOrigin(it->second.record, origin));
  return out;
}

Json dashboardStats(const DemoState& state, int64_t userId) {
  const auto mine = resultsOf(state, userId);
  double sum = 0, best = 0;
  int64_t graded = 0;
  for (const DemoResult* r : mine) {
    const Json& p = r->session["percentage"];
    // Results without a numeric percentage count towards tests_count, but not towards the average,
    // the best score or the rank.
    if (!p.is_number()) continue;
    sum += p.get<double>();
    best = std::max(best, p.get<double>());
    ++graded;
  }
  // Rounded to one decimal. For example, 80, 85 and 90.2 sum to 255.2; divided by 3 that is 85.07,
  // which is stored as 85.1. With no graded results the average is 0.
  const double average = graded ? std::round(sum / double(graded) * 10) / 10 : 0.0;
  return Json{{"tests_count", int64_t(mine.size())},
              {"avg_score", average},
              {"best_score", graded ? Json(best) : Json(nullptr)},
              {"rank", graded ? Json(rankAmongCandidates(average)) : Json(nullptr)}};
}

Json testActivity(const DemoState& state, int64_t userId) {
  const auto mine = resultsOf(state, userId);
  Json out = Json::array();
  // back runs from 6 down to 0, so the array ends with today.
  for (int back = kActivityDays - 1; back >= 0; --back) {
    const DemoDate day = demoDate(back);
    const auto tests = std::count_if(mine.begin(), mine.end(), [&](const DemoResult* r) {
      // rfind at position 0 is a prefix test: a finished_at that starts with the day's YYYY-MM-DD
      // counts. A missing finished_at becomes an empty string and never matches.
      return r->session.value("finished_at", "").rfind(day.iso, 0) == 0;
    });
    out.push_back({{"date", day.short_}, {"tests", int64_t(tests)}});
  }
  return out;
}

}  // namespace devserver
