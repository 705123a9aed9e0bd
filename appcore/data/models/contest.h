#pragma once
// A contest as the contests list shows it to the signed-in user.

#include <cstdint>
#include <optional>
#include <string>

#include "data/api/json.h"

namespace vm {

struct Contest {
  int64_t id = 0;
  std::string title;
  std::optional<std::string> description;
  std::string status;  // "active" and "finished" colour the card
  std::string statusLabel;
  std::optional<std::string> startAt;  // shown as the service wrote it
  std::optional<std::string> endAt;
  // "approved", "pending", "rejected"; absent when the user has not applied.
  std::optional<std::string> applicationStatus;
  std::optional<int64_t> questionCount;
  bool acceptsApplications = false;
  bool isRunning = false;
  std::optional<int64_t> completedSessionId;

  static Contest fromJson(const Json& json);
};

}  // namespace vm
