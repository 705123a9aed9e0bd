#pragma once
// One device on which the user's account is signed in.

#include <optional>
#include <string>

#include "data/api/json.h"

namespace vm {

struct DeviceSession {
  std::string id;  // any JSON id in its text form; "null" when there is none
  std::string deviceName = "Qurilma";
  bool current = false;
  std::optional<std::string> lastUsedAt;

  static DeviceSession fromJson(const Json& json);
};

}  // namespace vm
