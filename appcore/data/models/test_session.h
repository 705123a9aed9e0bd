#pragma once
// A test session as the service opens and closes it.

#include <cstdint>
#include <optional>
#include <string>

#include "data/api/json.h"

namespace vm {

struct TestSession {
  int64_t id = 0;
  std::optional<int64_t> contestId;
  std::optional<std::string> status;  // "pending", "in_progress", "completed"
  std::optional<std::string> startedAt;
  std::optional<std::string> expiresAt;
  int64_t secondsPerQuestion = 60;

  static TestSession fromJson(const Json& json);
};

}  // namespace vm
