#pragma once
// The signed-in user, as the service describes them.

#include <cstdint>
#include <optional>
#include <string>

#include "data/api/json.h"
#include "data/models/profile_status.h"

namespace vm {

// The organisation a user belongs to; its id is checked, not kept.
struct OrgRef {
  std::string name;

  static OrgRef fromJson(const Json& json);
};

// Whether the user's face is registered for check-in.
struct FaceId {
  bool registered = false;
  std::optional<std::string> registeredAt;

  // No object at all (nullptr) is an unregistered face.
  static FaceId fromJson(const Json* json);
  static FaceId fromJson(const Json& json) { return fromJson(&json); }
};

struct AuthUser {
  std::string name;
  std::string email;
  std::optional<std::string> phone;
  std::optional<std::string> position;
  std::optional<OrgRef> organization;
  ProfileStatus profileStatus = ProfileStatus::draft;
  bool passwordChangeRequired = false;
  FaceId faceId;
  std::optional<std::string> avatarUrl;
  int64_t unreadNotifications = 0;

  static AuthUser fromJson(const Json& json);
};

}  // namespace vm
