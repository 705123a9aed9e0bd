#pragma once
// One finished session in full: the score per competence, the assessed oral
// answers, how the user compares with the other candidates, and whether an
// objection has been filed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"
#include "data/models/session_summary.h"

namespace vm {

struct IndicatorScore {
  std::string indicator;
  std::optional<double> score;
  std::optional<int64_t> maxScore;
  double percentage = 0;

  static IndicatorScore fromJson(const Json& json);
};

struct OralAnswer {
  std::optional<int64_t> id;
  std::string questionText;
  std::optional<std::string> indicator;
  std::optional<double> score;
  std::optional<int64_t> maxScore;
  std::optional<std::string> status;
  std::optional<std::string> contentFeedback;

  static OralAnswer fromJson(const Json& json);
};

struct Benchmark {
  int64_t participants = 0;
  std::optional<int64_t> percentile;
  std::optional<double> average;

  // No object at all is a benchmark without participants.
  static Benchmark fromJson(const Json* json);
};

struct ResultDetail {
  SessionSummary session;
  std::vector<IndicatorScore> indicatorScores;
  std::vector<OralAnswer> oralAnswers;
  Benchmark benchmark;
  // Present once an objection has been filed.
  std::optional<std::string> objectionStatus;

  static ResultDetail fromJson(const Json& json);
};

}  // namespace vm
