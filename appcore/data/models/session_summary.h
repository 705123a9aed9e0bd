#pragma once
// A finished test session, as lists of results show it.

#include <cstdint>
#include <optional>
#include <string>

#include "data/api/json.h"
#include "data/models/grade.h"

namespace vm {

struct SessionSummary {
  int64_t id = 0;
  std::optional<std::string> finishedAt;  // as the service wrote it
  std::optional<double> percentage;
  std::optional<Grade> grade;
  std::optional<std::string> gradeLabel;
  std::optional<int64_t> answersCount;
  std::optional<int64_t> correctAnswersCount;
  std::optional<double> interviewScore;
  int64_t cameraViolations = 0;

  static SessionSummary fromJson(const Json& json);
};

}  // namespace vm
