#pragma once
// The demo's contests, applications and test sessions.

#include <glib.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "results_state.h"

namespace devserver {

struct DemoState;

struct DemoOption {
  int64_t id;
  std::string text;
};

struct DemoQuestion {
  int64_t id;
  std::string text;
  bool oral = false;
  std::optional<std::string> indicator;
  std::vector<DemoOption> options;
  std::optional<int64_t> correctOption;  // never sent to the client
};

struct DemoContest {
  int64_t id;
  std::string title;
  std::string description;
  std::string status;
  std::string statusLabel;
  std::string startAt;
  std::string endAt;
  bool acceptsApplications = false;
  bool isRunning = false;
  int64_t secondsPerQuestion = 60;
  std::vector<DemoQuestion> questions;
  // Whether the user's application is sent as an "application" object or as
  // the flat "application_status" key: the real service does both.
  bool applicationAsObject = true;
};

struct DemoApplication {
  std::string status;  // "pending", "approved", "rejected"
  gint64 appliedAtUs = 0;  // wall-clock time, so that a wait goes on across restarts
  bool approvesBySelf = false;  // a pending application that the demo approves shortly
};

struct DemoSession {
  int64_t id;
  int64_t contestId;
  int64_t userId;
  std::string status;  // "in_progress", "completed"
  std::string startedAt;
  std::string expiresAt;
  std::string finishedAt;
  std::map<int64_t, int64_t> answers;  // question id -> option id, as last chosen
};

// A scored session, for the results screens.
struct FinishedSession {
  int64_t sessionId;
  int64_t contestId;
  int64_t userId;
  std::string contestTitle;
  std::string finishedAt;
  std::map<int64_t, int64_t> answers;  // question id -> option id, as last chosen
  int64_t questionCount;
  int64_t answersCount;
  int64_t correctAnswersCount;
  double percentage;
  std::string grade;
  std::string gradeLabel;
};

struct ContestsState {
  std::vector<DemoContest> contests;
  std::map<std::pair<int64_t, int64_t>, DemoApplication> applications;  // (user id, contest id)
  std::map<int64_t, DemoSession> sessions;
  std::map<int64_t, FinishedSession> finished;  // by session id
  int64_t sessionSerial = 2000;  // above the seeded results' session ids
  int answerRequests = 0;  // counts towards --flaky-answers

  DemoContest* contest(int64_t id);
  // The user's application, with a fresh one approved once its wait is over.
  DemoApplication* application(int64_t userId, int64_t contestId);
  // The user's finished session of the contest.
  std::optional<int64_t> completedSession(int64_t userId, int64_t contestId) const;
};

// How long a fresh application waits before the demo approves it.
constexpr gint64 kApprovalDelayUs = 5 * G_USEC_PER_SEC;

ContestsState seedContests();

// Scores a session's answers against its contest.
FinishedSession scoreSession(const DemoContest& contest, const DemoSession& session);

// Every scored session, oldest first.
std::vector<FinishedSession> finishedSessions(const DemoState& state);

// A finished session as the results store scores it.
SessionResultSeed resultSeed(const DemoContest& contest, const DemoSession& session);

}  // namespace devserver
