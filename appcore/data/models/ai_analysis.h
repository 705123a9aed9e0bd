#pragma once
// The service's AI-written analysis of one result, with a development plan.

#include <string>
#include <vector>

#include "data/api/json.h"

namespace vm {

struct FocusArea {
  std::string action;
  std::string indicator;
};

struct AiAnalysis {
  std::string strategy;
  std::vector<std::string> strengths;
  std::vector<FocusArea> focusAreas;
  std::vector<std::string> monthlyPlan;
  std::vector<std::string> resources;

  static AiAnalysis fromJson(const Json& json);
};

}  // namespace vm
