#pragma once
// What screens hold: one operation per service endpoint.

#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/auth_user.h"
#include "data/models/device_session.h"
#include "data/models/record_data.h"

namespace vm {

class VelmoraRepository {
 public:
  virtual ~VelmoraRepository() = default;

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

  // Settings, signed-in devices and the personnel record.
  virtual Task<void> registerDevice(std::string deviceToken) = 0;
  virtual Task<void> unregisterDevice() = 0;
  // The stored token is gone afterwards even when the request fails; the failure still reaches the caller.
  virtual Task<void> deleteAccount() = 0;
  virtual Task<std::vector<DeviceSession>> sessions() = 0;
  virtual Task<void> revokeSession(std::string id) = 0;
  virtual Task<RecordData> record() = 0;
  // `changes` (field name to value) is the whole body.
  virtual Task<PendingChange> proposeRecordChange(Json changes) = 0;
  virtual Task<void> cancelRecordChange() = 0;
};

}  // namespace vm
