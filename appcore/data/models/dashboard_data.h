#pragma once
// What the dashboard shows: the user's standing, figures, activity, upcoming
// contests and latest results. The answer's own keys are camel-case.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"
#include "data/models/certificate.h"
#include "data/models/profile_status.h"
#include "data/models/session_summary.h"

namespace vm {

struct DashboardStats {
  int64_t testsCount = 0;
  double avgScore = 0;
  std::optional<double> bestScore;
  std::optional<int64_t> rank;

  static DashboardStats fromJson(const Json& json);
};

// One day of test activity.
struct ActivityPoint {
  std::string date;
  int64_t tests = 0;

  static ActivityPoint fromJson(const Json& json);
};

// A contest the user may take part in.
struct ContestSummary {
  int64_t id = 0;
  std::string title;
  std::optional<std::string> status;
  std::string statusLabel;
  std::optional<std::string> startAt;  // as the service wrote it
  std::optional<std::string> applicationStatus;

  static ContestSummary fromJson(const Json& json);
};

struct DashboardData {
  ProfileStatus profileStatus = ProfileStatus::draft;
  DashboardStats stats;
  std::vector<ContestSummary> upcomingContests;
  std::vector<SessionSummary> recentSessions;
  std::vector<ActivityPoint> activity;
  std::vector<Certificate> certificates;
  std::optional<std::string> profileRejectionReason;

  static DashboardData fromJson(const Json& json);
};

}  // namespace vm
