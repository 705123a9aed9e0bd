// What the settings, device and record operations send, and what they make of the answers.

#include <gtest/gtest.h>

#include <string>

#include "data/api/api_client.h"
#include "data/api/endpoints.h"
#include "data/api/token_store.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

class AccountOperations : public ::testing::Test {
 protected:
  // Each test starts signed in, so requests carry "Bearer tok-1".
  void SetUp() override { test::waitFor(h.tokens.save("tok-1", "2027-01-01")); }

  ApiHarness h;
  ApiRepository repo{h.client};
};

TEST_F(AccountOperations, DeviceRegistrationBodyAndRemovalWithoutOne) {
  h.server.on("POST", ApiHarness::api("/devices"), ScriptedResponse::json(201, Json::object()));
  h.server.on("DELETE", ApiHarness::api("/devices"), ScriptedResponse::noBody(204));
  test::waitFor(repo.registerDevice("web-1765700000000"));
  // The registration body carries the given token, a fixed platform and the app version.
  EXPECT_EQ(h.server.last().bodyJson(),
            (Json{{"token", "web-1765700000000"}, {"platform", "android"}, {"app_version", "1.0.0"}}));
  // Removing the device sends a DELETE with no body and keeps the sign-in token.
  test::waitFor(repo.unregisterDevice());
  EXPECT_EQ(h.server.last().method, "DELETE");
  EXPECT_TRUE(h.server.last().body.empty());
  EXPECT_TRUE(h.tokens.hasToken());
}

TEST_F(AccountOperations, DeleteAccountClearsTheTokenEitherWay) {
  struct Case {
    ScriptedResponse answer;
    bool fails;
  };
  // Success, a JSON error and a non-JSON error page: every case must leave the token cleared.
  const Case cases[] = {{ScriptedResponse::json(200, Json{{"message", "ok"}}), false},
                        {ScriptedResponse::json(403, Json{{"message", "Ruxsat yo'q."}}), true},
                        {ScriptedResponse::raw(500, "<html/>", "text/html"), true}};
  for (const Case& c : cases) {
    // The token is saved again on each pass because the previous case cleared it.
    test::waitFor(h.tokens.save("tok-1", "2027-01-01"));
    h.server.on("DELETE", ApiHarness::api("/auth/account"), c.answer);
    auto task = repo.deleteAccount();
    if (c.fails)
      test::waitForError<ApiException>(task);
    else
      test::waitFor(task);
    EXPECT_EQ(h.server.last().header("Authorization"), "Bearer tok-1");
    EXPECT_TRUE(h.server.last().body.empty());
    // Both the in-memory token and the stored preference must be gone.
    EXPECT_FALSE(h.tokens.hasToken());
    EXPECT_EQ(h.prefs.getString(TokenStore::kTokenKey), std::nullopt);
  }
}

TEST_F(AccountOperations, SessionsAreReadLikeAList) {
  h.server.on("GET", ApiHarness::api("/auth/sessions"),
              ScriptedResponse::json(200, Json::parse(R"({"sessions":[{"id":17},3,{"id":"b","current":true}]})")));
  auto list = test::waitFor(repo.sessions());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, "17");
  EXPECT_TRUE(list[1].current);
  // A "sessions" value that is not a list reads as an empty list, not as an error.
  h.server.on("GET", ApiHarness::api("/auth/sessions"), ScriptedResponse::json(200, Json{{"sessions", "none"}}));
  EXPECT_TRUE(test::waitFor(repo.sessions()).empty());
  // A "current" flag given as 1 instead of a boolean makes the whole list fail with ReadError,
  // unlike a skipped non-object entry.
  h.server.on("GET", ApiHarness::api("/auth/sessions"),
              ScriptedResponse::json(200, Json::parse(R"({"sessions":[{"id":1,"current":1}]})")));
  test::waitForError<ReadError>(repo.sessions());
}

TEST_F(AccountOperations, RevokeSendsTheIdText) {
  // The path is built from the id text as given.
  EXPECT_EQ(Api::authSession(std::string("17")), "/auth/sessions/17");
  h.server.on("DELETE", ApiHarness::api("/auth/sessions/17"), ScriptedResponse::noBody(204));
  test::waitFor(repo.revokeSession("17"));
  EXPECT_EQ(h.server.last().path, ApiHarness::api("/auth/sessions/17"));
  EXPECT_EQ(h.server.last().method, "DELETE");
}

TEST_F(AccountOperations, ProposalBodyIsTheChangesThemselves) {
  const Json changes{{"languages", "o'zbek, rus"}, {"education", "oliy"}};
  h.server.on("POST", ApiHarness::api("/record/changes"),
              ScriptedResponse::json(201, Json{{"pending_change", {{"id", 5}, {"status", "pending"}, {"changes", changes}}}}));
  PendingChange c = test::waitFor(repo.proposeRecordChange(changes));
  EXPECT_EQ(h.server.last().bodyJson(), changes);
  // The sent text must equal changes.dump() exactly, so the key order is kept.
  EXPECT_EQ(h.server.last().bodyText(), changes.dump());  // key order kept
  // The proposal's changes come back flattened to one line, in the order given: "{key: value,
  // ...}".
  EXPECT_EQ(c.changes, "{languages: o'zbek, rus, education: oliy}");
  // Without the proposal in the answer it cannot be read.
  h.server.on("POST", ApiHarness::api("/record/changes"), ScriptedResponse::json(201, Json{{"message", "ok"}}));
  // An answer without "pending_change" fails with ReadError, even on status 201.
  test::waitForError<ReadError>(repo.proposeRecordChange(changes));
}

TEST_F(AccountOperations, RecordAndWithdrawal) {
  h.server.on("GET", ApiHarness::api("/record"),
              ScriptedResponse::json(200, Json::parse(R"({"record":{"full_name":"Karimova Dilnoza"},"editable_fields":["phone"]})")));
  // The record is read from the "record" object of the answer.
  RecordData d = test::waitFor(repo.record());
  ASSERT_TRUE(d.record);
  EXPECT_EQ(d.record->fullName, "Karimova Dilnoza");
  h.server.on("DELETE", ApiHarness::api("/record/changes/pending"), ScriptedResponse::json(200, Json::object()));
  // Withdrawing the pending change sends a DELETE with an empty body.
  test::waitFor(repo.cancelRecordChange());
  EXPECT_EQ(h.server.last().method, "DELETE");
  EXPECT_TRUE(h.server.last().body.empty());
}

}  // namespace
}  // namespace vm
