// The notifications, support chat and AI assistant operations of the repository.

#include "data/api/endpoints.h"
#include "data/repositories/api_repository.h"

namespace vm {

namespace {
// "reply" when the service sent one, else its "error" text, else "".
Task<std::string> chatReply(Task<Json> request) {
  Json answer = co_await std::move(request);
  const Json& root = read::asObject(answer, "answer");
  auto reply = read::text(root, "reply");
  auto error = read::text(root, "error");
  // A reply wins over an error, even when the reply is empty: {"error":"x"} gives "x", and {}
  // gives "".
  co_return reply ? *reply : error.value_or("");
}
}  // namespace

Task<NotificationFeed> ApiRepository::notifications() {
  return wholeRecord<NotificationFeed>(client_.getJson(Api::notifications));
}

Task<void> ApiRepository::markNotificationRead(std::string id) {
  // Notification ids are strings, unlike the numeric ids elsewhere, and are passed to the path
  // builder as a view.
  return noResult(client_.postJson(Api::notificationRead(std::string_view(id))));
}

Task<void> ApiRepository::markAllNotificationsRead() { return noResult(client_.postJson(Api::notificationsReadAll)); }

Task<std::vector<SupportMessage>> ApiRepository::supportMessages() {
  return listUnder<SupportMessage>(client_.getJson(Api::supportConversation), "messages");
}

Task<SupportMessage> ApiRepository::sendSupportMessage(std::string body) {
  // The text goes as {"body": ...}; the message as stored comes back under "message".
  return recordUnder<SupportMessage>(client_.postJson(Api::supportMessages, Json{{"body", body}}), "message");
}

Task<std::string> ApiRepository::aiChat(std::string message) {
  // The question goes as "message"; chatReply reduces the answer to a single text.
  return chatReply(client_.postJson(Api::aiChat, Json{{"message", message}}));
}

}  // namespace vm
