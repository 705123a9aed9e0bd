// The support conversation: a notice that it was opened, staff and user
// messages. A message the user sends is answered by staff a little later; the
// answer shows the next time the conversation is opened.

#include <glib.h>

#include "demo_calendar.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// How long a queued staff reply waits before deliverReplies will move it into the conversation.
constexpr auto kReplyDelay = std::chrono::seconds(5);
// The limit is counted in UTF-8 characters after trimming.
constexpr size_t kMaxBody = 2000;
constexpr const char* kStaffName = "Sevara Aliyeva";

// Users other than the demo user get a single opening notice. The demo user gets a seeded history
// under their own name, and at() throws if that user is missing.
std::vector<SupportEntry> seedConversation(const DemoState& state, int64_t userId) {
  if (userId != kDemoUserId) {
    return {{1, "system", "", "Murojaat ochildi. Savolingizni yozing, operator tez orada javob beradi.",
             "2026-12-15 08:00"}};
  }
  const std::string me = state.users.at(userId).name;
  return {
      {401, "system", "", "Murojaat #2417 ochildi. Operatorlar ish kunlari 09:00\u201318:00 da javob beradi.",
       "2026-12-11 14:02"},
      {402, "user", me,
       "Assalomu alaykum. Davomat sahifasida 10-dekabr kuni kelgan vaqtim 09:14 deb ko'rsatilgan, lekin men 08:55 da "
       "kelganman. Tekshirib bera olasizmi?",
       "2026-12-11 14:03"},
      {403, "operator", kStaffName,
       "Va alaykum assalom, Dilnoza! Murojaatingiz qabul qilindi. Kirish nazorati jurnalini tekshirib, bugun javob "
       "beramiz.",
       "2026-12-11 14:20"},
      {404, "operator", kStaffName,
       "Tekshirdik: turniketdagi qurilma 10-dekabr kuni ertalab nosoz bo'lgan. Kelgan vaqtingiz 08:55 deb "
       "to'g'rilandi.",
       "2026-12-12 15:22"},
      {405, "user", me, "Rahmat, katta yordam bo'ldi!", "2026-12-12 15:30"},
  };
}

// Creates the conversation from seedConversation on first use. Later calls return a reference to
// the same vector.
std::vector<SupportEntry>& conversationOf(DemoState& state, int64_t userId) {
  auto& all = state.messages.conversations;
  auto it = all.find(userId);
  if (it == all.end()) it = all.emplace(userId, seedConversation(state, userId)).first;
  return it->second;
}

// Staff answers whose time has come join the conversation.
void deliverReplies(DemoState& state, int64_t userId) {
  // operator[] creates an empty queue for a user who has none. Replies that are due are moved over
  // in queue order, and replies not yet due stay queued.
  auto& pending = state.messages.pendingReplies[userId];
  auto& conversation = conversationOf(state, userId);
  const auto now = Clock::now();
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->first > now) {
      ++it;
      continue;
    }
    // The timestamp is set when the reply is delivered, not when it was queued.
    it->second.createdAt = nowStamp();
    conversation.push_back(it->second);
    // erase returns the next element, so the loop continues without skipping any entry.
    it = pending.erase(it);
  }
}

Json entryJson(const SupportEntry& e) {
  return Json{{"id", e.id},
              {"sender_type", e.senderType},
              {"sender_name", e.senderName},
              {"body", e.body},
              {"created_at", e.createdAt}};
}

Response refusal(const std::string& message) {
  return Response::json({{"message", message}, {"errors", {{"body", {message}}}}}, 422);
}

}  // namespace

void addSupportRoutes(Router& router, DemoState& state) {
  router.get(std::string(kApi) + "/support/conversation", signedInOnly(state, [&state](const Request&, int64_t user) {
               deliverReplies(state, user);
               Json messages = Json::array();
               for (const auto& e : conversationOf(state, user)) messages.push_back(entryJson(e));
               // The conversation id and status are fixed values, the same for every user.
               return Response::json({{"id", 2417}, {"status", "open"}, {"messages", messages}});
             }));

  router.post(std::string(kApi) + "/support/messages", signedInOnly(state, [&state](const Request& req, int64_t user) {
                // Null when the body is not an object or has no "body" key. The next check rejects
                // that along with non-strings and text that is only white space.
                const Json* body = req.body.is_object() && req.body.contains("body") ? &req.body["body"] : nullptr;
                if (!body || !body->is_string() || trimmed(body->get<std::string>()).empty())
                  return refusal("Xabar matnini kiriting.");
                std::string text = trimmed(body->get<std::string>());
                if (g_utf8_strlen(text.c_str(), -1) > glong(kMaxBody))
                  return refusal("Xabar 2000 belgidan oshmasligi kerak.");
                // Due replies are delivered before the new message is appended, so they keep their
                // place ahead of it.
                deliverReplies(state, user);
                auto& m = state.messages;
                // The id comes from one counter shared by every user's conversation.
                SupportEntry sent{m.nextSupportId++, "user", state.users.at(user).name, text, nowStamp()};
                conversationOf(state, user).push_back(sent);
                // One acknowledgement for a burst of messages.
                auto& pending = m.pendingReplies[user];
                // A reply is queued only when none is waiting. Its id is reserved now, so it can
                // be lower than later messages that appear before it. For example, message 406
                // queues reply 407, and message 408 is shown first if it is sent within the delay.
                if (pending.empty()) {
                  SupportEntry reply{m.nextSupportId++, "operator", kStaffName,
                                     "Xabaringiz qabul qilindi. Tez orada javob beramiz.", ""};
                  pending.emplace_back(Clock::now() + kReplyDelay, reply);
                }
                return Response::json({{"message", entryJson(sent)}}, 201);
              }));
}

}  // namespace devserver
