#pragma once
// The AI assistant's chat.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"

namespace vm {

class AssistantRepository {
 public:
  virtual ~AssistantRepository() = default;

  // The assistant's reply, or the service's "error" text in its place.
  virtual Task<std::string> aiChat(std::string message) = 0;
};

}  // namespace vm
