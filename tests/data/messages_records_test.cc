// Reading notifications and support messages: ids of either JSON type, strict
// texts, and the defaults of missing keys.

#include <gtest/gtest.h>

#include <string>

#include "data/models/notification.h"
#include "data/models/reading.h"
#include "data/models/support_message.h"

namespace vm {
namespace {

// Checks how notification and support message records are read from JSON. A notification's id is
// whatever JSON value was sent, turned into text, and its other missing keys fall back to empty or
// unset defaults. A support message, by contrast, needs an integer id. Text fields are strict: a
// value of the wrong type makes the record unreadable, along with any feed that holds it. The feed
// itself skips array elements that are not objects.
TEST(AppNotification, ReadsEveryField) {
  auto n = AppNotification::fromJson(Json::parse(R"({"id": "n-1", "type": "contest", "title": "Yangi tanlov",
      "body": "Ariza qabul qilinmoqda", "read_at": "2026-12-14 10:00", "created_at": "2026-12-13 16:40"})"));
  EXPECT_EQ(n.id, "n-1");
  EXPECT_EQ(n.type, "contest");
  EXPECT_EQ(n.title, "Yangi tanlov");
  EXPECT_EQ(n.body, "Ariza qabul qilinmoqda");
  EXPECT_EQ(n.readAt, "2026-12-14 10:00");
  EXPECT_EQ(n.createdAt, "2026-12-13 16:40");
  EXPECT_FALSE(n.unread());
}

TEST(AppNotification, IdIsTheTextFormOfWhateverWasSent) {
  struct Case {
    const char* json;
    const char* id;
  } cases[] = {
      {R"({"id": 42})", "42"},         {R"({"id": 42.0})", "42"}, {R"({"id": -7})", "-7"},
      {R"({"id": "a-42"})", "a-42"},   {R"({"id": 4.5})", "4.5"}, {R"({})", ""},
      {R"({"id": null})", ""},
  };
  // Whole-valued numbers such as 42.0 print without a fraction, 4.5 keeps its fraction, and a
  // missing or null id gives an empty string.
  for (const auto& c : cases) EXPECT_EQ(AppNotification::fromJson(Json::parse(c.json)).id, c.id) << c.json;
}

TEST(AppNotification, MissingKeysGiveDefaultsAndUnread) {
  // A null read_at counts as never read, so unread() is true. title and body default to empty
  // text, while type and createdAt stay unset.
  auto n = AppNotification::fromJson(Json::parse(R"({"id": 1, "read_at": null})"));
  EXPECT_EQ(n.type, std::nullopt);
  EXPECT_EQ(n.title, "");
  EXPECT_EQ(n.body, "");
  EXPECT_EQ(n.createdAt, std::nullopt);
  EXPECT_TRUE(n.unread());
}

TEST(AppNotification, AWrongTypeMakesTheFeedUnreadable) {
  // Each pass puts a number into one text field and expects the whole feed to fail, not just that
  // item.
  for (const char* key : {"type", "title", "body", "read_at", "created_at"}) {
    Json item = {{"id", 1}};
    item[key] = 5;
    EXPECT_THROW(NotificationFeed::fromJson(Json{{"data", Json::array({item})}}), ReadError) << key;
  }
}

TEST(NotificationFeed, EmptyShapesGiveNoItems) {
  // An empty array, no "data" at all, or something else there (a bare array is tested over HTTP).
  for (const char* json : {R"({"data": []})", R"({})", R"({"data": null})", R"({"data": "none"})"})
    EXPECT_TRUE(NotificationFeed::fromJson(Json::parse(json)).items.empty()) << json;
}

TEST(NotificationFeed, SkipsElementsThatAreNotObjects) {
  // The number 7 and the string "x" are skipped, and the numeric id 1 reads as the text "1".
  auto feed = NotificationFeed::fromJson(Json::parse(R"({"data": [{"id": 1}, 7, "x", {"id": "b"}]})"));
  ASSERT_EQ(feed.items.size(), 2u);
  EXPECT_EQ(feed.items[0].id, "1");
  EXPECT_EQ(feed.items[1].id, "b");
}

TEST(SupportMessage, ReadsFieldsAndSender) {
  auto m = SupportMessage::fromJson(Json::parse(
      R"({"id": 3, "sender_type": "user", "sender_name": "Dilnoza", "body": "Salom", "created_at": "09:12"})"));
  EXPECT_EQ(m.senderType, "user");
  EXPECT_EQ(m.senderName, "Dilnoza");
  EXPECT_EQ(m.body, "Salom");
  EXPECT_EQ(m.createdAt, "09:12");
  EXPECT_TRUE(m.isMine());
  EXPECT_FALSE(m.isSystem());
}

TEST(SupportMessage, SenderTypes) {
  struct Case {
    const char* json;
    bool mine, system;
  } cases[] = {
      {R"({"id": 1, "sender_type": "user"})", true, false},
      {R"({"id": 1, "sender_type": "operator"})", false, false},
      {R"({"id": 1, "sender_type": "system"})", false, true},
      {R"({"id": 1})", false, true},
      {R"({"id": 1, "sender_type": null})", false, true},
      {R"({"id": 1, "sender_type": "User"})", false, false},
  };
  // Only the exact lowercase "user" counts as mine. A missing or null sender_type counts as
  // system, and any other value, including "User", is neither.
  for (const auto& c : cases) {
    auto m = SupportMessage::fromJson(Json::parse(c.json));
    EXPECT_EQ(m.isMine(), c.mine) << c.json;
    EXPECT_EQ(m.isSystem(), c.system) << c.json;
  }
}

TEST(SupportMessage, UnreadableAnswers) {
  // The id must be a present integer, so a missing, null or string id fails. A non-text body or
  // sender_name also fails, as does an answer that is an array.
  for (const char* json : {R"({})", R"({"id": null})", R"({"id": "3"})", R"({"id": 3, "body": 5})",
                           R"({"id": 3, "sender_name": false})", R"([1])"})
    EXPECT_THROW(SupportMessage::fromJson(Json::parse(json)), ReadError) << json;
  // With only an id, the optional text fields read as empty strings rather than failing.
  auto m = SupportMessage::fromJson(Json::parse(R"({"id": 3})"));
  EXPECT_EQ(m.senderName, "");
  EXPECT_EQ(m.body, "");
  EXPECT_EQ(m.createdAt, "");
}

}  // namespace
}  // namespace vm
