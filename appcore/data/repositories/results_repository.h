/*
 * Abstract interface to test results: the list of sessions, then, for one session id, its detail,
 * an objection to it and the AI's analysis of it, each returned as an asynchronous Task.
 */
#pragma once
// Test results, their detail, objections and the AI's analysis.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/ai_analysis.h"
#include "data/models/result_detail.h"
#include "data/models/session_summary.h"

namespace vm {

class ResultsRepository {
 public:
  virtual ~ResultsRepository() = default;

  virtual Task<std::vector<SessionSummary>> results() = 0;
  virtual Task<ResultDetail> result(int64_t sessionId) = 0;
  virtual Task<void> submitObjection(int64_t sessionId, std::string text) = 0;
  virtual Task<AiAnalysis> aiAnalyze(int64_t sessionId) = 0;
};

}  // namespace vm
