#pragma once
// What screens hold: one operation per service endpoint.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/auth_user.h"
#include "data/models/cv_profile.h"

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

  // CV profile form: the profile, its reference lists, diplomas and AI help.
  virtual Task<CvProfile> profile() = 0;
  // An empty answer reads back the profile that was sent.
  virtual Task<CvProfile> saveProfile(CvProfile profile) = 0;
  virtual Task<void> submitProfile() = 0;
  virtual Task<std::vector<NamedRef>> organizations() = 0;
  virtual Task<std::vector<NamedRef>> regions() = 0;
  virtual Task<std::vector<NamedRef>> districts(int64_t regionId) = 0;
  virtual Task<std::vector<NamedRef>> quarters(int64_t districtId) = 0;
  virtual Task<void> uploadDocument(std::string type, std::vector<uint8_t> bytes, std::string fileName) = 0;
  virtual Task<CvEnhancement> enhanceCv(CvEnhanceInput input) = 0;
};

}  // namespace vm
