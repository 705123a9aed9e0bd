// Who is signed in, and signing out: the token goes whatever the service says.

#include <gtest/gtest.h>

#include <string>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/hanging_port.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

const std::string kMe = ApiHarness::api("/auth/me");
const std::string kLogout = ApiHarness::api("/auth/logout");

// SetUp saves tok-1 before each test, so every request carries it unless a test changes the token.
// repo is declared after h so that h.client already exists.
class AuthSession : public ::testing::Test {
 protected:
  void SetUp() override { test::waitFor(h.tokens.save("tok-1")); }

  ApiHarness h;
  ApiRepository repo{h.client};
};

// The user comes from the nested "user" object. The top-level "name" of "x" must be ignored.
TEST_F(AuthSession, MeReadsTheUserKey) {
  h.server.on("GET", kMe,
              ScriptedResponse::json(200, Json::parse(R"({"user":{"id":1,"name":"Dilnoza Karimova"},"name":"x"})")));
  AuthUser u = test::waitFor(repo.me());
  EXPECT_EQ(u.name, "Dilnoza Karimova");
  EXPECT_EQ(h.server.last().method, "GET");
  EXPECT_EQ(h.server.last().header("Authorization"), "Bearer tok-1");
}

// Each body lacks a usable user object: no "user" key, null, a string, an array, or an object
// without an id. Each iteration registers the route again with the next body and expects that body
// to be served.
TEST_F(AuthSession, MeWithoutAUserObjectIsAReadError) {
  for (const char* body : {R"({"id":1,"name":"x"})", R"({"user":null})", R"({"user":"Dilnoza"})",
                           R"({"user":[{"id":1}]})", R"({"user":{"name":"no id"}})"}) {
    SCOPED_TRACE(body);
    h.server.on("GET", kMe, ScriptedResponse::raw(200, body, "application/json"));
    test::waitForError<ReadError>(repo.me());
  }
}

// A 401 from me becomes an unauthorized ApiException that keeps the service's message.
TEST_F(AuthSession, MeRefusedIsAnApiException) {
  h.server.on("GET", kMe, ScriptedResponse::json(401, Json{{"message", "Avtorizatsiya talab qilinadi."}}));
  auto e = test::waitForError<ApiException>(repo.me());
  EXPECT_EQ(e.kind, ApiErrorKind::unauthorized);
  EXPECT_EQ(e.message, "Avtorizatsiya talab qilinadi.");
  EXPECT_TRUE(h.tokens.hasToken());  // reading the user never signs out
}

// Logout sends an empty POST carrying the current token, then clears the token both in the
// TokenStore and under kTokenKey in the preferences.
TEST_F(AuthSession, LogoutSendsTheTokenThenClearsIt) {
  h.server.on("POST", kLogout, ScriptedResponse::json(200, Json{{"message", "Tizimdan chiqdingiz."}}));
  test::waitFor(repo.logout());
  const auto& sent = h.server.last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, kLogout);
  EXPECT_TRUE(sent.body.empty());
  EXPECT_EQ(sent.header("Authorization"), "Bearer tok-1");
  EXPECT_EQ(h.tokens.token(), std::nullopt);
  EXPECT_EQ(h.prefs.getString(TokenStore::kTokenKey), std::nullopt);
}

// The answer body is not read, so even an HTML reply completes the logout.
TEST_F(AuthSession, LogoutIgnoresWhatTheAnswerSays) {
  h.server.on("POST", kLogout, ScriptedResponse::raw(200, "<html>bye</html>", "text/html"));
  test::waitFor(repo.logout());
  EXPECT_EQ(h.tokens.token(), std::nullopt);
}

// The token is saved again in each round because the previous round cleared it. The error still
// reaches the caller with its status and message, but the token is gone either way.
TEST_F(AuthSession, RefusedLogoutStillClearsTheToken) {
  for (int status : {401, 500}) {
    SCOPED_TRACE(status);
    test::waitFor(h.tokens.save("tok-1"));
    h.server.on("POST", kLogout, ScriptedResponse::json(status, Json{{"message", "Bo'lmadi."}}));
    auto e = test::waitForError<ApiException>(repo.logout());
    EXPECT_EQ(e.statusCode, status);
    EXPECT_EQ(e.message, "Bo'lmadi.");
    EXPECT_EQ(h.tokens.token(), std::nullopt);
    EXPECT_EQ(h.prefs.getString(TokenStore::kTokenKey), std::nullopt);
  }
}

// Builds the stack by hand against a ClosedPort, so no answer ever arrives. The failure is
// reported as a network error with a message the client supplies, and the token is still cleared
// from both the store and the preferences.
TEST(AuthSessionUnreachable, LogoutClearsTheTokenAndReportsTheNetworkError) {
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  test::ClosedPort closed;
  ApiClient client({closed.baseUrl()}, tokens);
  ApiRepository repo(client);
  test::waitFor(tokens.save("tok-1"));

  auto e = test::waitForError<ApiException>(repo.logout());
  EXPECT_EQ(e.kind, ApiErrorKind::network);
  EXPECT_EQ(e.message, "Internet aloqasi yo'q yoki server javob bermadi.");
  EXPECT_EQ(tokens.token(), std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);
}

}  // namespace
}  // namespace vm
