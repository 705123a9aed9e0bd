// Where the bearer token lives: the keyring when one answers, otherwise the
// preference file; in memory at once either way.

#include "data/api/token_store.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/api/preference_store.h"
#include "data/api/secret_backend.h"
#include "support/fake_keyring.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::FakeKeyring;
using Behaviour = FakeKeyring::Behaviour;

// Each case gets a fresh preference file; the keyring state stays shared between the store under
// test and any later store.
class TokenStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  // Set by makeKeyring; a FakeKeyring built from it later sees the same secret and counters, which
  // is how tokenOnRestart models a restart.
  std::shared_ptr<FakeKeyring::State> keyring;

  // timeoutMs matters only for the silent behaviour, where 0 means the call never fails on its
  // own.
  std::unique_ptr<FakeKeyring> makeKeyring(Behaviour b, unsigned timeoutMs = 0) {
    return FakeKeyring::make(keyring, b, timeoutMs);
  }
  // What a fresh start reads, over the same file and keyring.
  std::optional<std::string> tokenOnRestart() {
    // The new store sees whatever behaviour the shared state holds right now, so a test sets it
    // before calling this.
    TokenStore next(prefs, std::make_unique<FakeKeyring>(keyring));
    test::waitFor(next.load());
    return next.token();
  }
  // Raw text of the file, so a token is caught even under a key other than kTokenKey.
  std::string fileText() {
    std::ifstream in(prefs.path());
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
};

// Checked both without and with a keyring; one lookup shows that load asks the keyring exactly
// once.
TEST_F(TokenStoreTest, NothingStoredMeansNoToken) {
  TokenStore withoutKeyring(prefs, nullptr);
  test::waitFor(withoutKeyring.load());
  EXPECT_EQ(withoutKeyring.token(), std::nullopt);
  EXPECT_FALSE(withoutKeyring.hasToken());

  TokenStore withKeyring(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(withKeyring.load());
  EXPECT_EQ(withKeyring.token(), std::nullopt);
  EXPECT_EQ(keyring->lookups, 1);
}

// An empty token is stored and returned as "", but hasToken treats it as absent.
TEST_F(TokenStoreTest, EmptyTokenIsNoToken) {
  TokenStore tokens(prefs, nullptr);
  test::waitFor(tokens.save(""));
  EXPECT_EQ(tokens.token(), "");
  EXPECT_FALSE(tokens.hasToken());
}

// The keyring stays silent, so the save is still pending while the token already counts in memory,
// and no copy goes to the file meanwhile.
TEST_F(TokenStoreTest, SavedTokenCountsBeforeTheKeyringAnswers) {
  TokenStore tokens(prefs, makeKeyring(Behaviour::silent));
  auto saving = tokens.save("tok-1", "2030-01-01T00:00:00Z");
  EXPECT_EQ(tokens.token(), "tok-1");
  EXPECT_TRUE(tokens.hasToken());
  EXPECT_FALSE(saving.done());
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);

  // Completing the pending store lets the save finish; the expiry ends up in the file even though
  // the token went to the keyring.
  FakeKeyring::release(*keyring);
  test::waitFor(saving);
  EXPECT_EQ(keyring->secret, "tok-1");
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), "2030-01-01T00:00:00Z");
}

// Saving without an expiry leaves the stored one alone; a new expiry replaces it.
TEST_F(TokenStoreTest, SaveWithoutExpiryKeepsTheEarlierOne) {
  TokenStore tokens(prefs, nullptr);
  test::waitFor(tokens.save("tok-1", "2030-01-01T00:00:00Z"));
  test::waitFor(tokens.save("tok-2"));
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), "2030-01-01T00:00:00Z");
  test::waitFor(tokens.save("tok-3", "2031-06-01T00:00:00Z"));
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), "2031-06-01T00:00:00Z");
}

TEST_F(TokenStoreTest, ClearRemovesTokenAndExpiryEverywhere) {
  prefs.setString("locale", "uz");
  TokenStore tokens(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(tokens.save("tok", "2030-01-01T00:00:00Z"));
  // A copy planted in the file after the save must be removed by clear as well.
  prefs.setString(TokenStore::kTokenKey, "stale copy");
  test::waitFor(tokens.clear());
  EXPECT_EQ(tokens.token(), std::nullopt);
  EXPECT_EQ(keyring->secret, std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), std::nullopt);
  // Clear removes only its own keys; other preferences stay.
  EXPECT_EQ(prefs.getString("locale"), "uz");

  TokenStore fresh(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(fresh.load());
  EXPECT_EQ(fresh.token(), std::nullopt);
}

// A refusing keyring does not stop clear from emptying memory and the file.
TEST_F(TokenStoreTest, ClearWorksWhenTheKeyringRefuses) {
  TokenStore tokens(prefs, makeKeyring(Behaviour::refuses));
  test::waitFor(tokens.save("tok", "2030-01-01T00:00:00Z"));
  test::waitFor(tokens.clear());
  EXPECT_EQ(tokens.token(), std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), std::nullopt);
}

// A sign-in while the keyring has not yet confirmed removing the last token:
// the new one goes to the file, so the late removal cannot take it away.
TEST_F(TokenStoreTest, SignInDuringAPendingRemovalKeepsTheNewTokenInTheFile) {
  TokenStore tokens(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(tokens.save("old-tok"));
  // Silent from here on, so the keyring removal that clear starts stays pending, while clear
  // itself still completes.
  keyring->behaviour = Behaviour::silent;
  test::waitFor(tokens.clear());
  EXPECT_EQ(keyring->secret, "old-tok");
  EXPECT_TRUE(prefs.getString(TokenStore::kKeyringStaleKey).has_value());

  // Still one store: the new token is not sent to the keyring while a removal is pending, and goes
  // to the file instead.
  test::waitFor(tokens.save("new-tok"));
  EXPECT_EQ(keyring->stores, 1);
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), "new-tok");
  // Releasing completes the late removal; it clears the old secret and the stale marker but leaves
  // the file token.
  FakeKeyring::release(*keyring);
  EXPECT_EQ(keyring->secret, std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kKeyringStaleKey), std::nullopt);

  keyring->behaviour = Behaviour::answers;
  // On restart the keyring holds nothing, so the token comes from the file.
  EXPECT_EQ(tokenOnRestart(), "new-tok");
}

// A token kept in the file because the keyring refused makes an older keyring
// secret stale; a later keyring sign-in makes the keyring current again.
TEST_F(TokenStoreTest, FileTokenWinsOverAnOlderKeyringSecret) {
  TokenStore tokens(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(tokens.save("keyring-tok"));
  keyring->behaviour = Behaviour::refuses;
  // The keyring refuses, so this token lands in the file and must outrank the older keyring
  // secret.
  test::waitFor(tokens.save("file-tok"));
  keyring->behaviour = Behaviour::answers;
  EXPECT_EQ(tokenOnRestart(), "file-tok");
  // By this point the older keyring secret is gone.
  EXPECT_EQ(keyring->secret, std::nullopt);
  // A save through an answering keyring again removes both the file token and the stale marker.
  test::waitFor(tokens.save("keyring-tok-2"));
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);
  EXPECT_EQ(prefs.getString(TokenStore::kKeyringStaleKey), std::nullopt);
  EXPECT_EQ(tokenOnRestart(), "keyring-tok-2");
}

// Signed in once with a keyring, then in a session without one: the next
// start with the keyring back uses the newer token from the file.
TEST_F(TokenStoreTest, TokenSavedWithoutAKeyringOutranksAnOlderKeyringSecret) {
  {
    TokenStore withKeyring(prefs, makeKeyring(Behaviour::answers));
    test::waitFor(withKeyring.save("keyring-tok"));
  }
  {
    // Without a keyring only the file is read, and the first token lives only in the keyring, so
    // nothing is found.
    TokenStore noBus(prefs, nullptr);
    test::waitFor(noBus.load());
    EXPECT_FALSE(noBus.hasToken());
    test::waitFor(noBus.save("file-tok"));
  }
  EXPECT_EQ(tokenOnRestart(), "file-tok");
}

TEST_F(TokenStoreTest, AnsweringKeyringKeepsTheTokenOutOfTheFile) {
  // A leftover clear-text token in the file must be removed once a save reaches the keyring.
  prefs.setString(TokenStore::kTokenKey, "old clear-text token");
  TokenStore tokens(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(tokens.save("secret-tok", "2030-01-01T00:00:00Z"));
  EXPECT_EQ(keyring->secret, "secret-tok");
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), std::nullopt);
  EXPECT_EQ(fileText().find("secret-tok"), std::string::npos) << fileText();
  EXPECT_EQ(fileText().find("old clear-text token"), std::string::npos) << fileText();

  TokenStore next(prefs, std::make_unique<FakeKeyring>(keyring));
  test::waitFor(next.load());
  EXPECT_EQ(next.token(), "secret-tok");
}

// The keyring answers but holds nothing, so load uses the file entry.
TEST_F(TokenStoreTest, KeyringWithoutTokenFallsBackToTheFile) {
  prefs.setString(TokenStore::kTokenKey, "file-tok");
  TokenStore tokens(prefs, makeKeyring(Behaviour::answers));
  test::waitFor(tokens.load());
  EXPECT_EQ(tokens.token(), "file-tok");
}

TEST_F(TokenStoreTest, FileOnlyWithoutKeyring) {
  TokenStore tokens(prefs, nullptr);
  test::waitFor(tokens.save("file-tok"));
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), "file-tok");
  TokenStore next(prefs, nullptr);
  test::waitFor(next.load());
  EXPECT_EQ(next.token(), "file-tok");
}

// name labels the instance; timeoutMs is used only with the silent behaviour.
struct UnavailableKeyring {
  const char* name;
  Behaviour behaviour;
  unsigned timeoutMs;
};

class TokenStoreWithoutWorkingKeyring : public TokenStoreTest,
                                        public ::testing::WithParamInterface<UnavailableKeyring> {};

// Both a refusing keyring and one that times out after 200 ms end with the token and expiry in the
// file, and a restart under the same behaviour reads it back.
TEST_P(TokenStoreWithoutWorkingKeyring, FallsBackToTheFile) {
  TokenStore tokens(prefs, makeKeyring(GetParam().behaviour, GetParam().timeoutMs));
  test::waitFor(tokens.save("file-tok", "2030-01-01T00:00:00Z"));
  EXPECT_EQ(tokens.token(), "file-tok");
  EXPECT_EQ(prefs.getString(TokenStore::kTokenKey), "file-tok");
  EXPECT_EQ(prefs.getString(TokenStore::kExpiresKey), "2030-01-01T00:00:00Z");

  TokenStore next(prefs, std::make_unique<FakeKeyring>(keyring));
  test::waitFor(next.load());
  EXPECT_EQ(next.token(), "file-tok");
}

INSTANTIATE_TEST_SUITE_P(Keyring, TokenStoreWithoutWorkingKeyring,
                         ::testing::Values(UnavailableKeyring{"Refusing", Behaviour::refuses, 0},
                                           UnavailableKeyring{"NeverAnswering", Behaviour::silent, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

// An empty session bus address must give no backend; the old value is restored afterwards.
TEST(KeyringBackend, NoSessionBusMeansNoKeyring) {
  const char* saved = g_getenv("DBUS_SESSION_BUS_ADDRESS");
  std::optional<std::string> old = saved ? std::optional<std::string>(saved) : std::nullopt;
  g_setenv("DBUS_SESSION_BUS_ADDRESS", "", TRUE);
  EXPECT_EQ(makeKeyringBackend(100), nullptr);
  if (old)
    g_setenv("DBUS_SESSION_BUS_ADDRESS", old->c_str(), TRUE);
  else
    g_unsetenv("DBUS_SESSION_BUS_ADDRESS");
}

}  // namespace
}  // namespace vm
