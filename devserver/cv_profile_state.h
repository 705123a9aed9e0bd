#pragma once
// The demo's CV profiles, the reference lists they pick from and the uploaded
// diplomas. A profile's review status lives on its user (DemoUser), where
// /auth/me and the dashboard read it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "router.h"

namespace devserver {

struct DemoPlace {
  int64_t id;
  std::string name;
  std::vector<DemoPlace> children;  // a region's districts, a district's quarters
};

struct DemoDocument {
  std::string fileName;
  std::vector<uint8_t> bytes;
};

struct CvProfileState {
  // The profile fields of each user, without the status.
  std::map<int64_t, Json> profiles;
  std::vector<std::pair<int64_t, std::string>> organizations;
  std::vector<DemoPlace> regions;
  // Uploaded diplomas by user and document type; a new upload replaces the old.
  std::map<int64_t, std::map<std::string, DemoDocument>> documents;
};

CvProfileState seedCvProfiles();

}  // namespace devserver
