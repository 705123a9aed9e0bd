#pragma once
// What screens hold: one operation per service endpoint.

#include <string>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/attendance.h"
#include "data/models/auth_user.h"
#include "data/models/dashboard_data.h"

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

  // Dashboard and attendance.
  virtual Task<DashboardData> dashboard() = 0;
  virtual Task<int64_t> unreadCount() = 0;
  virtual Task<AttendanceData> attendance() = 0;
  virtual Task<AttendanceDay> checkIn() = 0;
  virtual Task<AttendanceDay> checkOut() = 0;
  // Needs a camera face scanner: this client always refuses (validation).
  virtual Task<FaceId> registerFace() = 0;
};

}  // namespace vm
