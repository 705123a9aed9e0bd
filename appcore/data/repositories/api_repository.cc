/*
 * Implements the repository's configuration, current user and sign-out operations.
 */
#include "data/repositories/api_repository.h"

#include <exception>

#include "data/api/endpoints.h"
#include "data/api/token_store.h"

namespace vm {

Task<AppConfigData> ApiRepository::appConfig() { return wholeRecord<AppConfigData>(client_.getJson(Api::appConfig)); }

Task<AuthUser> ApiRepository::me() { return recordUnder<AuthUser>(client_.getJson(Api::authMe), "user"); }

Task<void> ApiRepository::logout() {
  // The request's failure is held here so the token is cleared before it is rethrown.
  std::exception_ptr failure;
  try {
    co_await noResult(client_.postJson(Api::authLogout));
  } catch (...) {
    failure = std::current_exception();
  }
  // Signed out locally whatever the service said.
  try {
    co_await client_.tokens().clear();
  } catch (...) {
    // A failure to clear surfaces only when the request succeeded; otherwise the request's own
    // failure is what the caller sees.
    if (!failure) throw;
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vm
