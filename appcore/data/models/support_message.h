#pragma once
// One message of the support conversation.

#include <string>

#include "data/api/json.h"

namespace vm {

struct SupportMessage {
  std::string senderType = "system";  // "user", "system" or a staff role
  std::string senderName;
  std::string body;
  std::string createdAt;  // as the service wrote it

  bool isMine() const { return senderType == "user"; }
  // A notice about the conversation itself, not a message from anyone.
  bool isSystem() const { return senderType == "system"; }

  static SupportMessage fromJson(const Json& json);
};

}  // namespace vm
