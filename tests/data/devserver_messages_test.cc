// The demo service's notifications, support conversation and assistant,
// through the client, as the screens use them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::waitFor;

// Dilnoza, signed in to a freshly started demo service.
struct DemoSession {
  // The constructor body runs only after every member below has been built, whatever its place in
  // the class, so `tokens` exists. The demo token is saved directly instead of logging in.
  DemoSession() { waitFor(tokens.save("demo-token-dilnoza")); }
  test::DevServerProcess process{test::devserverProgram(), {"--port", "0"}};
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};

  // Reads the count straight from the server, skipping the repository. `at` throws if the key is
  // missing.
  int64_t unreadCount() { return waitFor(client.getJson("/notifications/unread-count")).at("unread_count").get<int64_t>(); }
};

// Counts the feed items that are still unread.
size_t unreadIn(const NotificationFeed& feed) {
  return std::count_if(feed.items.begin(), feed.items.end(), [](const AppNotification& n) { return n.unread(); });
}

// Notification ids come both as all-digit texts and as other texts. An empty id would count as
// numeric, because `all_of` is true over an empty range.
TEST(DemoMessages, FeedHasEveryTypeBothIdKindsAndSomeRead) {
  DemoSession d;
  auto feed = waitFor(d.repo.notifications());
  std::set<std::string> types;
  bool numeric = false, text = false;
  for (const auto& n : feed.items) {
    types.insert(n.type.value_or(""));
    (std::all_of(n.id.begin(), n.id.end(), ::isdigit) ? numeric : text) = true;
  }
  // The feed must contain each of these five notification types.
  for (const char* t : {"contest", "result", "certificate", "attendance", "support"}) EXPECT_TRUE(types.count(t)) << t;
  EXPECT_TRUE(numeric);
  EXPECT_TRUE(text);
  size_t unread = unreadIn(feed);
  EXPECT_GT(unread, 0u);
  // At least one item is read and at least one is unread. The unread count in the feed must match
  // the server's count and the value reported by `me`.
  EXPECT_LT(unread, feed.items.size());
  EXPECT_EQ(d.unreadCount(), int64_t(unread));
  EXPECT_EQ(waitFor(d.repo.me()).unreadNotifications, int64_t(unread));
}

// One unread notification of each id kind is marked read. The count must drop by exactly one each
// time.
TEST(DemoMessages, MarkingOneAndAllReadMovesTheCount) {
  DemoSession d;
  auto feed = waitFor(d.repo.notifications());
  int64_t before = d.unreadCount();
  // One of each id kind.
  for (bool wantText : {true, false}) {
    auto it = std::find_if(feed.items.begin(), feed.items.end(), [&](const AppNotification& n) {
      // When `wantText` is true, this looks for an id that is not all digits. When it is false, it
      // looks for an all-digit id.
      return n.unread() && std::all_of(n.id.begin(), n.id.end(), ::isdigit) != wantText;
    });
    ASSERT_NE(it, feed.items.end());
    waitFor(d.repo.markNotificationRead(it->id));
    EXPECT_EQ(d.unreadCount(), --before);
  }
  // An id that matches no notification gives 404.
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.markNotificationRead("yoq")).statusCode, 404);
  waitFor(d.repo.markAllNotificationsRead());
  // After marking all read, the count from the server, the feed and `me` must all show zero
  // unread.
  EXPECT_EQ(d.unreadCount(), 0);
  EXPECT_EQ(unreadIn(waitFor(d.repo.notifications())), 0u);
  EXPECT_EQ(waitFor(d.repo.me()).unreadNotifications, 0);
}

// The seeded conversation holds exactly the operator, system and user senders.
TEST(DemoMessages, SupportConversationTakesAMessage) {
  DemoSession d;
  auto first = waitFor(d.repo.supportMessages());
  std::set<std::string> senders;
  for (const auto& m : first) senders.insert(m.senderType);
  EXPECT_EQ(senders, (std::set<std::string>{"operator", "system", "user"}));

  // The message returned by sending is marked as the user's own, with the same body and a creation
  // time.
  auto sent = waitFor(d.repo.sendSupportMessage("Ta'til jadvali qayerda?"));
  EXPECT_TRUE(sent.isMine());
  EXPECT_EQ(sent.body, "Ta'til jadvali qayerda?");
  EXPECT_FALSE(sent.createdAt.empty());
  auto again = waitFor(d.repo.supportMessages());
  // The message is appended at the end of the conversation.
  ASSERT_EQ(again.size(), first.size() + 1);
  EXPECT_EQ(again.back().body, sent.body);

  // A body made only of spaces is refused with 422 and a field message.
  auto refused = test::waitForError<ApiException>(d.repo.sendSupportMessage("   "));
  EXPECT_EQ(refused.statusCode, 422);
  EXPECT_EQ(refused.firstError(), "Xabar matnini kiriting.");
}

// Each of the five suggested questions gets its own reply, and the set size checks that no two
// replies are the same. A question off every topic still gets a reply that is not empty.
TEST(DemoMessages, AssistantAnswersTheSuggestionsAndRefusesABlankQuestion) {
  DemoSession d;
  std::set<std::string> replies;
  for (const char* q : {"Tanlovga qanday ariza beraman?", "Testga qanday tayyorlanaman?",
                        "Natijamni qanday yaxshilayman?", "Davomat qanday belgilanadi?", "CV ni qanday to'ldiraman?"}) {
    std::string reply = waitFor(d.repo.aiChat(q));
    EXPECT_FALSE(reply.empty()) << q;
    replies.insert(reply);
  }
  EXPECT_EQ(replies.size(), 5u);  // each topic its own answer
  EXPECT_NE(waitFor(d.repo.aiChat("Ob-havo qanday?")), "");
  // A blank question is sent through the raw client. The call does not raise an exception; the
  // body carries an `error` text in place of `reply`.
  auto blank = waitFor(d.client.postJson("/ai/chat", Json{{"message", "  "}}));
  EXPECT_FALSE(blank.contains("reply"));
  EXPECT_EQ(blank.value("error", ""), "Savol bo'sh. Iltimos, savolingizni yozing.");
}

}  // namespace
}  // namespace vm
