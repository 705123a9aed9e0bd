// The contest and test session operations of the repository.

#include "data/api/endpoints.h"
#include "data/repositories/api_repository.h"

namespace vm {

Task<std::vector<Contest>> ApiRepository::contests() {
  return listUnder<Contest>(client_.getJson(Api::contests), "contests");
}

Task<void> ApiRepository::applyContest(int64_t contestId) {
  return noResult(client_.postJson(Api::contestApply(contestId)));
}

Task<TestSession> ApiRepository::startContest(int64_t contestId) {
  return recordUnder<TestSession>(client_.postJson(Api::contestStart(contestId)), "session");
}

Task<SessionQuestions> ApiRepository::sessionQuestions(int64_t sessionId) {
  return wholeRecord<SessionQuestions>(client_.getJson(Api::session(sessionId)));
}

Task<void> ApiRepository::answerQuestion(int64_t sessionId, int64_t questionId, int64_t optionId) {
  return noResult(
      client_.postJson(Api::sessionAnswer(sessionId), Json{{"question_id", questionId}, {"option_id", optionId}}));
}

Task<TestSession> ApiRepository::finishSession(int64_t sessionId) {
  return recordUnder<TestSession>(client_.postJson(Api::sessionFinish(sessionId)), "session");
}

}  // namespace vm
