#pragma once
// The service's settings and who is signed in: sign-in, sign-out, passwords.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/auth_user.h"

namespace vm {

class AuthRepository {
 public:
  virtual ~AuthRepository() = default;

  virtual Task<AppConfigData> appConfig() = 0;

  // The signed-in user.
  virtual Task<AuthUser> me() = 0;
  // Signs out. The stored token is gone afterwards even when the request fails;
  // the failure still reaches the caller.
  virtual Task<void> logout() = 0;

  // Sign-in: the token is stored before the user is read.
  virtual Task<AuthUser> login(std::string login, std::string password) = 0;
  virtual Task<AuthUser> loginOneId(std::string code) = 0;
  virtual Task<void> forgotPassword(std::string email) = 0;
  virtual Task<void> resetPassword(std::string token, std::string email, std::string password,
                                   std::string confirmation) = 0;
  virtual Task<AuthUser> changePassword(std::string current, std::string password, std::string confirmation) = 0;
};

}  // namespace vm
