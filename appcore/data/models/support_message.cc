/*
 * Reads one support message, requiring an integer id and falling back to a system sender and empty
 * text for every other field.
 */
#include "data/models/support_message.h"

#include "data/models/reading.h"

namespace vm {

SupportMessage SupportMessage::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "message");
  read::requiredInteger(root, "id");  // checked, not kept
  SupportMessage m;
  // A missing sender type makes the message a notice under isSystem.
  m.senderType = read::text(root, "sender_type", "system");
  m.senderName = read::text(root, "sender_name", "");
  m.body = read::text(root, "body", "");
  m.createdAt = read::text(root, "created_at", "");
  return m;
}

}  // namespace vm
