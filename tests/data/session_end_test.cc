// Every way a session ends forgets its token for good: the keyring holds it
// while signed in, and may answer, refuse or hang when the session ends. After
// a restart nothing opens the shell and no request carries the old token, even
// when the keyring still holds the old secret and answers again.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/fake_keyring.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::FakeKeyring;
using test::ScriptedResponse;
using Behaviour = FakeKeyring::Behaviour;

const std::string kOldToken = "tok-ended-3c7a91";
const std::string kApi = "/api/v1";

Json signInAnswer(bool temporaryPassword) {
  return Json{{"token", kOldToken},
              {"expires_at", "2030-01-01T00:00:00Z"},
              {"user", Json{{"id", 7}, {"name", "Jasur Toshmatov"}, {"password_change_required", temporaryPassword}}}};
}

// A session ending: what the service answers, and what the user does.
struct Ending {
  const char* name;
  std::function<void(test::TestServer&)> script;
  std::function<Task<void>(ApiRepository&)> end;
  bool temporaryPassword = false;
  bool serviceRefuses = false;  // the ending's own request fails, and is reported
};

Task<void> changeThenSignOut(ApiRepository& repo) {
  co_await discardValue(repo.changePassword("Vaqtincha1", "Yangi-parol-2026", "Yangi-parol-2026"));
  co_await repo.logout();
}

const Ending kEndings[] = {
    {"SignOut", [](auto& s) { s.on("POST", kApi + "/auth/logout", ScriptedResponse::json(200, Json::object())); },
     [](ApiRepository& r) { return r.logout(); }},
    {"AccountDeletion",
     [](auto& s) { s.on("DELETE", kApi + "/auth/account", ScriptedResponse::json(200, Json::object())); },
     [](ApiRepository& r) { return r.deleteAccount(); }},
    // The service no longer takes the token: the sign-out itself is refused.
    {"SignOutRefusedWith401",
     [](auto& s) {
       s.on("POST", kApi + "/auth/logout", ScriptedResponse::json(401, Json{{"message", "Avtorizatsiya talab qilinadi."}}));
     },
     [](ApiRepository& r) { return r.logout(); }, false, true},
    // A temporary password, changed as forced, then the sign-out.
    {"SignOutAfterForcedChange",
     [](auto& s) {
       s.on("PUT", kApi + "/auth/password",
            ScriptedResponse::json(200, Json{{"user", Json{{"id", 7}, {"name", "Jasur Toshmatov"}}}}));
       s.on("POST", kApi + "/auth/logout", ScriptedResponse::json(200, Json::object()));
     },
     changeThenSignOut, true},
};

void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

struct KeyringAtEnd {
  const char* name;
  Behaviour behaviour;
  unsigned timeoutMs;  // silent calls fail after this long; 0: never answer
};

const KeyringAtEnd kKeyrings[] = {
    {"KeyringAnswers", Behaviour::answers, 0},
    {"KeyringRefuses", Behaviour::refuses, 0},
    {"KeyringTimesOut", Behaviour::silent, 100},
    {"KeyringHangs", Behaviour::silent, 0},
};

void PrintTo(const KeyringAtEnd& k, std::ostream* os) { *os << k.name; }

class SessionEnd : public ::testing::TestWithParam<std::tuple<Ending, KeyringAtEnd>> {
 protected:
  void SetUp() override {
    server.on("POST", kApi + "/auth/login", ScriptedResponse::json(200, signInAnswer(ending().temporaryPassword)));
    server.on("GET", kApi + "/auth/me", ScriptedResponse::json(401, Json{{"message", "Avtorizatsiya talab qilinadi."}}));
    ending().script(server);
  }
  const Ending& ending() const { return std::get<0>(GetParam()); }
  const KeyringAtEnd& keyringAtEnd() const { return std::get<1>(GetParam()); }

  // A fresh start of the program: a new store over the same file and keyring.
  void restartExpectingNoSession(const char* when) {
    SCOPED_TRACE(when);
    TokenStore tokens(prefs, std::make_unique<FakeKeyring>(keyring));
    test::waitFor(tokens.load());
    EXPECT_FALSE(tokens.hasToken()) << "the splash would open the shell";
    ApiClient client({server.baseUrl()}, tokens);
    ApiRepository repo(client);
    server.clearRequests();
    (void)test::waitForError<ApiException>(repo.me());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.last().header("Authorization"), std::nullopt);
  }

  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  std::shared_ptr<FakeKeyring::State> keyring;
  test::TestServer server;
};

TEST_P(SessionEnd, RestartOpensSignInWithoutTheOldToken) {
  {
    TokenStore tokens(prefs, FakeKeyring::make(keyring, Behaviour::answers));
    ApiClient client({server.baseUrl()}, tokens);
    ApiRepository repo(client);
    test::waitFor(repo.login("jasur.toshmatov", "Vaqtincha1"));
    ASSERT_EQ(keyring->secret, kOldToken);  // signed in: the keyring holds it

    keyring->behaviour = keyringAtEnd().behaviour;
    keyring->timeoutMs = keyringAtEnd().timeoutMs;
    Task<void> ended = ending().end(repo);
    // Whatever the keyring does, the session ends without waiting for it.
    ASSERT_TRUE(pumpUntil([&] { return ended.done(); }, test::kTaskWaitMs));
    EXPECT_EQ(ended.failed(), ending().serviceRefuses);
    EXPECT_FALSE(tokens.hasToken());
    for (const auto& r : server.requests()) {
      if (r.path == kApi + "/auth/logout" || r.path == kApi + "/auth/account") {
        EXPECT_EQ(r.header("Authorization"), "Bearer " + kOldToken);  // the ending itself still proves who
      }
    }
  }
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);

  // Started again while the keyring still misbehaves, then once it answers
  // again with whatever it kept.
  restartExpectingNoSession("keyring as at the end");
  keyring->behaviour = Behaviour::answers;
  restartExpectingNoSession("keyring answering");
  EXPECT_EQ(keyring->secret, std::nullopt) << "the first call that succeeds removes the stale secret";
  EXPECT_EQ(prefs.getString(TokenStore::kKeyringStaleKey), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Endings, SessionEnd, ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::ValuesIn(kKeyrings)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace vm
