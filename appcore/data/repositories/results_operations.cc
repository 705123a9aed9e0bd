// The results and certificates operations of the repository.

#include "data/api/endpoints.h"
#include "data/repositories/api_repository.h"

namespace vm {

Task<std::vector<SessionSummary>> ApiRepository::results() {
  // Results, like certificates, come as a list under "data".
  return listUnder<SessionSummary>(client_.getJson(Api::results), "data");
}

Task<ResultDetail> ApiRepository::result(int64_t sessionId) {
  return wholeRecord<ResultDetail>(client_.getJson(Api::result(sessionId)));
}

// The objection's text goes under "message"; no value is read from the answer.
Task<void> ApiRepository::submitObjection(int64_t sessionId, std::string text) {
  return noResult(client_.postJson(Api::resultObjection(sessionId), Json{{"message", text}}));
}

// Sent as a POST with no body; the whole answer is the analysis.
Task<AiAnalysis> ApiRepository::aiAnalyze(int64_t sessionId) {
  return wholeRecord<AiAnalysis>(client_.postJson(Api::resultAiAnalyze(sessionId)));
}

Task<std::vector<Certificate>> ApiRepository::certificates() {
  return listUnder<Certificate>(client_.getJson(Api::certificates), "data");
}

// The PDF's bytes come straight from the client, with no JSON reading in between.
Task<std::vector<uint8_t>> ApiRepository::certificatePdf(int64_t certificateId) {
  return client_.getBytes(Api::certificateDownload(certificateId));
}

}  // namespace vm
