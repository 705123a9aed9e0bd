#pragma once
// The CV profile form: the profile, its reference lists, diplomas and AI help.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/cv_profile.h"

namespace vm {

class ProfileRepository {
 public:
  virtual ~ProfileRepository() = default;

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
