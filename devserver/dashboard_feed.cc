#include "dashboard_feed.h"

#include <algorithm>
#include <cmath>

#include "demo_calendar.h"

namespace devserver {

namespace {
template <typename M>
auto find(const M& map, int64_t key) -> const typename M::mapped_type* {
  auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

Json upcomingContests(const DemoState& state, int64_t userId) {
  Json out = Json::array();
  const auto* applied = find(state.daily.dashboard.applications, userId);
  for (Json c : state.daily.dashboard.contests) {
    if (c.value("status", "") == "finished") continue;
    const int64_t id = c["id"].get<int64_t>();
    if (applied && applied->count(id))
      c["application_status"] = applied->at(id);
    else
      c["application_status"] = nullptr;
    out.push_back(std::move(c));
  }
  return out;
}

Json recentSessions(const DemoState& state, int64_t userId) {
  const Json* s = find(state.daily.dashboard.sessions, userId);
  return s ? *s : Json::array();
}

Json userCertificates(const DemoState& state, int64_t userId) {
  const Json* c = find(state.daily.dashboard.certificates, userId);
  return c ? *c : Json::array();
}

Json dashboardStats(const DemoState& state, int64_t userId) {
  Json sessions = recentSessions(state, userId);
  double sum = 0, best = 0;
  for (const auto& s : sessions) {
    double p = s.value("percentage", 0.0);
    sum += p;
    best = std::max(best, p);
  }
  const auto n = int64_t(sessions.size());
  const int64_t* rank = find(state.daily.dashboard.ranks, userId);
  return Json{{"tests_count", n},
              {"avg_score", n ? std::round(sum / double(n) * 10) / 10 : 0.0},
              {"best_score", n ? Json(best) : Json(nullptr)},
              {"rank", rank ? Json(*rank) : Json(nullptr)}};
}

Json testActivity(const DemoState& state, int64_t userId) {
  Json out = Json::array();
  const auto* counts = find(state.daily.dashboard.activity, userId);
  for (int i = 0; i < 14; ++i) {
    const int64_t tests = counts && size_t(i) < counts->size() ? (*counts)[size_t(i)] : 0;
    out.push_back({{"date", demoDate(13 - i).short_}, {"tests", tests}});
  }
  return out;
}

}  // namespace devserver
