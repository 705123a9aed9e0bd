// The contest and test session operations of the repository.

#include <glib.h>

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

// The path names the session; the body names the question and the chosen option by their ids.
Task<void> ApiRepository::answerQuestion(int64_t sessionId, int64_t questionId, int64_t optionId) {
  return noResult(
      client_.postJson(Api::sessionAnswer(sessionId), Json{{"question_id", questionId}, {"option_id", optionId}}));
}

Task<TestSession> ApiRepository::finishSession(int64_t sessionId) {
  return recordUnder<TestSession>(client_.postJson(Api::sessionFinish(sessionId)), "session");
}

// Hashes the service's base URL and the token together, so the same token on another service, or
// another token on the same service, gives another key.
std::string ApiRepository::accountKey() const {
  const auto& token = client_.tokens().token();
  // No token, or an empty one, means nobody is signed in, and the key is empty.
  if (!token || token->empty()) return {};
  // A digest: the token itself never goes to a file of its own.
  const std::string material = client_.baseUrl() + "\n" + *token;
  // GLib returns the digest as a newly allocated string of 64 hex characters; it is copied into
  // the result and then freed.
  gchar* digest = g_compute_checksum_for_string(G_CHECKSUM_SHA256, material.c_str(), gssize(material.size()));
  std::string key(digest);
  g_free(digest);
  return key;
}

}  // namespace vm
