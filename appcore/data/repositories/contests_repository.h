#pragma once
// Contests and the test session runner.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/contest.h"
#include "data/models/session_questions.h"
#include "data/models/test_session.h"

namespace vm {

class ContestsRepository {
 public:
  virtual ~ContestsRepository() = default;

  virtual Task<std::vector<Contest>> contests() = 0;
  virtual Task<void> applyContest(int64_t contestId) = 0;
  virtual Task<TestSession> startContest(int64_t contestId) = 0;
  virtual Task<SessionQuestions> sessionQuestions(int64_t sessionId) = 0;
  virtual Task<void> answerQuestion(int64_t sessionId, int64_t questionId, int64_t optionId) = 0;
  virtual Task<TestSession> finishSession(int64_t sessionId) = 0;
  // Names the service and the sign-in the repository speaks for, without
  // revealing either, so that what is kept on disk for a session belongs to
  // one account. Empty when nobody is signed in.
  virtual std::string accountKey() const = 0;
};

}  // namespace vm
