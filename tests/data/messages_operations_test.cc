// The notifications, support and assistant operations over HTTP: what they
// send, and how they take the answer.

#include <gtest/gtest.h>

#include <string>

#include "data/api/endpoints.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;
using test::waitFor;
using test::waitForError;

// Runs the repository's notification, support and assistant operations against a scripted HTTP
// server. Each test registers an answer for a method and path, drives the operation to completion
// with waitFor, then checks the parsed result or the request the server last received.
// waitForError instead expects the operation to fail with the named exception type. Registering
// the same method and path again changes what later calls receive, which lets one test try an
// operation on several answers in turn.
class MessagesOperations : public ::testing::Test {
 protected:
  ApiHarness h;
  ApiRepository repo{h.client};
};

TEST_F(MessagesOperations, NotificationsReadTheFeedFromEitherShape) {
  // The feed is accepted both as an object with its items under data and as a bare array, and an
  // empty array gives no items.
  h.server.on("GET", ApiHarness::api("/notifications"),
              ScriptedResponse::json(200, Json::parse(R"({"data": [{"id": 1, "title": "A"}]})")));
  EXPECT_EQ(waitFor(repo.notifications()).items.size(), 1u);
  h.server.on("GET", ApiHarness::api("/notifications"),
              ScriptedResponse::json(200, Json::parse(R"([{"id": 1}, {"id": 2}])")));
  EXPECT_EQ(waitFor(repo.notifications()).items.size(), 2u);
  h.server.on("GET", ApiHarness::api("/notifications"), ScriptedResponse::json(200, Json::array()));
  EXPECT_TRUE(waitFor(repo.notifications()).items.empty());
  h.server.on("GET", ApiHarness::api("/notifications"),
              ScriptedResponse::json(200, Json::parse(R"({"data": [{"id": 1, "title": 5}]})")));
  // A numeric title fails the whole read rather than skipping that one item.
  waitForError<ReadError>(repo.notifications());
}

TEST_F(MessagesOperations, MarkReadPutsTheIdInThePath) {
  struct Case {
    std::string id;
    const char* path;
  } cases[] = {
      {"42", "/notifications/42/read"},
      {"n-7f3a21", "/notifications/n-7f3a21/read"},
      // An id never reaches outside its own segment.
      {"../auth/account", "/notifications/..%2Fauth%2Faccount/read"},
      {"a b?c", "/notifications/a%20b%3Fc/read"},
  };
  // The id is percent-encoded before it goes into the path, so slashes, spaces and question marks
  // stay inside one segment: "../auth/account" becomes "..%2Fauth%2Faccount".
  for (const auto& c : cases) {
    EXPECT_EQ(Api::notificationRead(c.id), c.path) << c.id;
  }
  // Marking one notification as read is a POST with an empty body to the encoded path.
  h.server.on("POST", ApiHarness::api("/notifications/42/read"), ScriptedResponse::json(200, Json::object()));
  waitFor(repo.markNotificationRead("42"));
  EXPECT_EQ(h.server.last().method, "POST");
  EXPECT_EQ(h.server.last().path, ApiHarness::api("/notifications/42/read"));
  EXPECT_TRUE(h.server.last().body.empty());
}

TEST_F(MessagesOperations, MarkAllSendsNoBodyAndIgnoresTheAnswer) {
  // A plain-text 200 answer still completes the call, because the answer is never read.
  h.server.on("POST", ApiHarness::api("/notifications/read-all"), ScriptedResponse::raw(200, "not json", "text/plain"));
  waitFor(repo.markAllNotificationsRead());
  EXPECT_TRUE(h.server.last().body.empty());
  h.server.on("POST", ApiHarness::api("/notifications/read-all"),
              ScriptedResponse::json(500, Json{{"message", "Server xatosi"}}));
  // A 500 answer still fails with an ApiException that carries the status, even though the body is
  // ignored on success.
  EXPECT_EQ(waitForError<ApiException>(repo.markAllNotificationsRead()).statusCode, 500);
}

TEST_F(MessagesOperations, SupportMessagesAreListedUnderMessages) {
  h.server.on("GET", ApiHarness::api("/support/conversation"),
              ScriptedResponse::json(200, Json::parse(R"({"messages": [{"id": 1, "body": "a"}, 3, {"id": 2}]})")));
  // The bare 3 in messages is dropped because it is not an object, leaving two messages in their
  // original order.
  auto list = waitFor(repo.supportMessages());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].body, "a");
  // A missing, non-array or null messages key gives an empty list rather than an error.
  for (const char* json : {R"({})", R"({"messages": {"id": 1}})", R"({"messages": null})"}) {
    h.server.on("GET", ApiHarness::api("/support/conversation"), ScriptedResponse::json(200, Json::parse(json)));
    EXPECT_TRUE(waitFor(repo.supportMessages()).empty()) << json;
  }
}

TEST_F(MessagesOperations, SendSupportMessageNeedsTheStoredMessage) {
  h.server.on("POST", ApiHarness::api("/support/messages"),
              ScriptedResponse::json(201, Json::parse(R"({"message": {"id": 9, "sender_type": "user", "body": "Salom"}})")));
  auto m = waitFor(repo.sendSupportMessage("Salom"));
  EXPECT_EQ(m.body, "Salom");
  // The request body is the JSON object {"body": text}, and the result is read from the message
  // object in the answer.
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"body", "Salom"}}));
  // None of these answers holds a readable message: there is no message at all, a string, or an
  // object without an id. Each read therefore fails.
  for (const char* json : {R"({})", R"({"message": "ok"})", R"({"message": {"body": "x"}})"}) {
    h.server.on("POST", ApiHarness::api("/support/messages"), ScriptedResponse::json(200, Json::parse(json)));
    waitForError<ReadError>(repo.sendSupportMessage("x"));
  }
}

TEST_F(MessagesOperations, AiChatTakesReplyThenErrorThenNothing) {
  struct Case {
    const char* answer;
    const char* text;
  } cases[] = {
      {R"({"reply": "Javob"})", "Javob"},
      {R"({"reply": "Javob", "error": "Xato"})", "Javob"},
      {R"({"error": "Xato"})", "Xato"},
      {R"({"reply": null, "error": "Xato"})", "Xato"},
      {R"({})", ""},
      {R"({"reply": ""})", ""},
  };
  // A present reply always wins. error is used only when reply is absent or null. With neither key
  // the result is an empty string, and an empty reply is returned as it is.
  for (const auto& c : cases) {
    h.server.on("POST", ApiHarness::api("/ai/chat"), ScriptedResponse::json(200, Json::parse(c.answer)));
    EXPECT_EQ(waitFor(repo.aiChat("Savol")), c.text) << c.answer;
  }
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"message", "Savol"}}));
  // Either key holding a non-text value fails the read, even when the other key holds a valid
  // reply.
  for (const char* json : {R"({"reply": 5})", R"({"error": ["x"]})", R"({"reply": "a", "error": 1})"}) {
    h.server.on("POST", ApiHarness::api("/ai/chat"), ScriptedResponse::json(200, Json::parse(json)));
    waitForError<ReadError>(repo.aiChat("Savol"));
  }
}

}  // namespace
}  // namespace vm
