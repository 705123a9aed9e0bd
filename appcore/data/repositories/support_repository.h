#pragma once
// The support conversation.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/support_message.h"

namespace vm {

class SupportRepository {
 public:
  virtual ~SupportRepository() = default;

  // The conversation, oldest first.
  virtual Task<std::vector<SupportMessage>> supportMessages() = 0;
  // The message as the service stored it.
  virtual Task<SupportMessage> sendSupportMessage(std::string body) = 0;
};

}  // namespace vm
