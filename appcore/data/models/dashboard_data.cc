/*
 * Reads the dashboard answer. The top-level keys are camel-case, while the nested stats, activity
 * and contest records use snake-case keys. Each list is read through _list with its element's own
 * fromJson, and a missing stats object gives zeros.
 */
#include "data/models/dashboard_data.h"

#include "data/models/reading.h"

namespace vm {

DashboardStats DashboardStats::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "stats");
  DashboardStats s;
  s.testsCount = read::integer(root, "tests_count").value_or(0);
  // A missing average becomes 0, while the best score and rank stay unset, so a view can tell that
  // no value exists from a value of zero.
  s.avgScore = read::real(root, "avg_score").value_or(0);
  s.bestScore = read::real(root, "best_score");
  s.rank = read::integer(root, "rank");
  return s;
}

ActivityPoint ActivityPoint::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "activity");
  // A missing date gives empty text and a missing test count gives 0.
  return ActivityPoint{read::text(root, "date", ""), read::integer(root, "tests").value_or(0)};
}

ContestSummary ContestSummary::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "contest");
  ContestSummary c;
  c.id = read::requiredInteger(root, "id");
  c.title = read::text(root, "title", "");
  c.status = read::text(root, "status");
  c.statusLabel = read::text(root, "status_label", "");
  c.startAt = read::text(root, "start_at");
  c.applicationStatus = read::text(root, "application_status");
  return c;
}

DashboardData DashboardData::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "dashboard");
  DashboardData d;
  // Missing or unknown status text gives draft.
  d.profileStatus = profileStatusFrom(read::text(root, "profileStatus"));
  const Json* stats = read::object(root, "stats");
  // With no "stats" object, the default counts are used: 0 tests and a 0 average.
  d.stats = stats ? DashboardStats::fromJson(*stats) : DashboardStats{};
  d.upcomingContests = _list(root, "upcomingContests", ContestSummary::fromJson);
  d.recentSessions = _list(root, "recentSessions", SessionSummary::fromJson);
  d.activity = _list(root, "activity", ActivityPoint::fromJson);
  d.certificates = _list(root, "certificates", Certificate::fromJson);
  d.profileRejectionReason = read::text(root, "profileRejectionReason");
  return d;
}

}  // namespace vm
