// The sign-in and password operations of the repository.

#include "data/api/endpoints.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"

namespace vm {

namespace {
// Sent as the device name with both kinds of sign-in.
constexpr const char* kDeviceName = "Velmora mobil";
}

// Awaits the answer, stores its "token" together with the optional "expires_at", and only then
// builds the user from "user"; the save is awaited, so the token is already in the store when the
// caller gets the user.
Task<AuthUser> ApiRepository::signIn(Task<Json> request) {
  Json answer = co_await std::move(request);
  std::string token = read::requiredText(answer, "token");
  auto expiresAt = read::text(answer, "expires_at");
  co_await client_.tokens().save(token, expiresAt);
  // Read only now: a token with an unreadable user stays stored.
  co_return AuthUser::fromJson(read::requiredObject(answer, "user"));
}

Task<AuthUser> ApiRepository::login(std::string login, std::string password) {
  return signIn(client_.postJson(Api::authLogin, Json{{"login", login}, {"password", password}, {"device_name", kDeviceName}}));
}

Task<AuthUser> ApiRepository::loginOneId(std::string code) {
  // Sign-in by code: the answer goes through signIn exactly as the password sign-in's does.
  return signIn(client_.postJson(Api::authOneId, Json{{"code", code}, {"device_name", kDeviceName}}));
}

Task<void> ApiRepository::forgotPassword(std::string email) {
  return noResult(client_.postJson(Api::authForgotPassword, Json{{"email", email}}));
}

Task<void> ApiRepository::resetPassword(std::string token, std::string email, std::string password,
                                        std::string confirmation) {
  // The token and e-mail go back with the new password and its confirmation; nothing here checks
  // that the two passwords match before sending.
  return noResult(client_.postJson(Api::authResetPassword, Json{{"token", token},
                                                                {"email", email},
                                                                {"password", password},
                                                                {"password_confirmation", confirmation}}));
}

Task<AuthUser> ApiRepository::changePassword(std::string current, std::string password, std::string confirmation) {
  // Sent as a PUT, unlike the other password calls; the updated user comes back under "user", and
  // the stored token is not touched.
  return recordUnder<AuthUser>(client_.putJson(Api::authPassword, Json{{"current_password", current},
                                                                       {"password", password},
                                                                       {"password_confirmation", confirmation}}),
                               "user");
}

}  // namespace vm
