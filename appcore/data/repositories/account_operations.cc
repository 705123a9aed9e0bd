// The settings, signed-in device and personnel record operations of the repository.

#include <exception>

#include "data/api/endpoints.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"

namespace vm {

namespace {
// Every platform this program runs on registers as the same client.
constexpr const char* kPushPlatform = "android";
constexpr const char* kPushAppVersion = "1.0.0";

// Waits for `request`, then clears the stored token whatever it said; a
// failed request is then reported, the token being gone either way.
Task<void> clearingTokenAfter(Task<void> request, TokenStore& tokens) {
  std::exception_ptr failure;
  try {
    co_await std::move(request);
  } catch (...) {
    failure = std::current_exception();
  }
  try {
    co_await tokens.clear();
  } catch (...) {
    if (!failure) throw;
  }
  if (failure) std::rethrow_exception(failure);
}
}  // namespace

Task<void> ApiRepository::registerDevice(std::string deviceToken) {
  return noResult(client_.postJson(
      Api::devices, Json{{"token", deviceToken}, {"platform", kPushPlatform}, {"app_version", kPushAppVersion}}));
}

Task<void> ApiRepository::unregisterDevice() { return noResult(client_.deleteJson(Api::devices)); }

Task<void> ApiRepository::deleteAccount() {
  return clearingTokenAfter(noResult(client_.deleteJson(Api::authAccount)), client_.tokens());
}

Task<std::vector<DeviceSession>> ApiRepository::sessions() {
  return listUnder<DeviceSession>(client_.getJson(Api::authSessions), "sessions");
}

Task<void> ApiRepository::revokeSession(std::string id) { return noResult(client_.deleteJson(Api::authSession(id))); }

Task<RecordData> ApiRepository::record() { return wholeRecord<RecordData>(client_.getJson(Api::record)); }

Task<PendingChange> ApiRepository::proposeRecordChange(Json changes) {
  return recordUnder<PendingChange>(client_.postJson(Api::recordChanges, std::move(changes)), "pending_change");
}

Task<void> ApiRepository::cancelRecordChange() { return noResult(client_.deleteJson(Api::recordChangesPending)); }

}  // namespace vm
