#pragma once
// The demo's finished sessions with their scores, objections and analyses,
// and the certificates issued for them.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "router.h"

namespace devserver {

struct DemoState;

struct DemoResult {
  int64_t userId = 0;
  // The session as the service sends it (id, finished_at, percentage, grade...).
  Json session;
  Json indicatorScores = Json::array();
  Json oralAnswers = Json::array();
  Json benchmark;  // null: none
  Json objection;  // null: none filed
  Json analysis;   // the AI analysis answer; null: made up from the scores
};

struct DemoCertificate {
  int64_t userId = 0;
  Json record;  // as the service sends it
  bool emptyPdf = false;  // the download answers with no body
};

struct ResultsState {
  std::map<int64_t, DemoResult> results;  // by session id; listed newest first
  std::map<int64_t, DemoCertificate> certificates;  // by id; listed newest first
  int64_t nextCertificateId = 100;
};

ResultsState seedResults();

// The user's results, most recent first.
std::vector<const DemoResult*> resultsOf(const DemoState& state, int64_t userId);

// One question of a finished session: its competence and whether it was answered right.
struct QuestionOutcome {
  std::string indicator;
  bool correct = false;
};

// One oral (video) question of a finished session, not yet assessed.
struct OralOutcome {
  std::string questionText;
  std::string indicator;
};

// A session the test runner has finished, to be scored as a result.
struct SessionResultSeed {
  int64_t userId = 0;
  int64_t sessionId = 0;
  std::string contestTitle;
  std::string finishedAt;  // as the service writes times: "2026-12-15 10:42"
  std::vector<QuestionOutcome> questions;
  std::vector<OralOutcome> oral;
  int64_t cameraViolations = 0;
};

// Scores the session (percentage, grade, per-competence scores, benchmark
// against the demo's other candidates) and stores it as a result; a grade
// of B or better also issues a certificate. A session scored before is
// replaced.
void addSessionResult(DemoState& state, const SessionResultSeed& seed);

// A user's place among the demo's other candidates for an average score, 1 at the top.
int64_t rankAmongCandidates(double averagePercentage);

}  // namespace devserver
