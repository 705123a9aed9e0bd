// The bearer token stays in its own store: it is never printed, never part of
// an error's text and never written to any other file, through a sign-in,
// requests that succeed and fail, and the sign-out.

#include <glib.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/fake_keyring.h"
#include "support/hanging_port.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "support/wait_for.h"

namespace vm {
namespace {

namespace fs = std::filesystem;
using test::FakeKeyring;
using test::ScriptedResponse;

// Every check below looks for this exact string; a substring match anywhere in a file, in captured
// output or in an error text counts as a leak.
const std::string kToken = "tok-5f1c9e7a2b4d8e0f3a6c9b1d";

// Reads the whole file as raw bytes; a file that cannot be opened gives empty text, so it never
// counts as holding the token.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every file under `root` that holds the token.
std::vector<std::string> filesHoldingToken(const fs::path& root) {
  // Paths are kept relative to root, so they can be compared with a fixed expected path such as
  // the preference file under the data folder.
  std::vector<std::string> found;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file() && readFile(e.path()).find(kToken) != std::string::npos)
      found.push_back(fs::relative(e.path(), root).string());
  return found;
}

// The user's folders point into one fresh folder for the test.
class TokenSecrecy : public ::testing::TestWithParam<FakeKeyring::Behaviour> {
 protected:
  // Each XDG variable is saved, or marked unset, and then pointed at a subfolder of the temp dir
  // named after it, so anything written through these folders lands under root() and gets scanned.
  void SetUp() override {
    for (const char* var : kVars) {
      const char* old = g_getenv(var);
      saved_.emplace_back(var, old ? std::optional<std::string>(old) : std::nullopt);
      g_setenv(var, (root() / var).c_str(), TRUE);
    }
    // Turns on GLib debug messages for every domain, so a token passed to a debug message would
    // reach the captured output.
    g_setenv("G_MESSAGES_DEBUG", "all", TRUE);  // debug messages would show too
  }
  // Puts each variable back, or unsets it when it had no value before; G_MESSAGES_DEBUG is unset
  // whatever its earlier value was.
  void TearDown() override {
    for (const auto& [var, old] : saved_) {
      if (old)
        g_setenv(var, old->c_str(), TRUE);
      else
        g_unsetenv(var);
    }
    g_unsetenv("G_MESSAGES_DEBUG");
  }
  fs::path root() const { return dir_.path(); }

  static constexpr const char* kVars[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"};
  test::TempDir dir_;
  // Variable name with its value before SetUp; nullopt means it was unset.
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_P(TokenSecrecy, TokenAppearsNowhereButItsStore) {
  // With a refusing keyring the store is expected to keep the token in the preference file
  // instead.
  const bool keyringAnswers = GetParam() == FakeKeyring::Behaviour::answers;
  // The preference file lies under the redirected data folder, so filesHoldingToken scans it too.
  fs::path prefsPath = root() / "XDG_DATA_HOME" / "com.velmora.velmora" / "preferences.json";
  fs::create_directories(prefsPath.parent_path());
  PreferenceStore prefs(prefsPath.string());
  // Filled by FakeKeyring::make; it lets the test read the keyring's secret after the TokenStore
  // takes ownership of the fake.
  std::shared_ptr<FakeKeyring::State> keyring;
  TokenStore tokens(prefs, FakeKeyring::make(keyring, GetParam()));

  test::TestServer server;
  const Json user = Json::parse(R"({"id":1,"name":"Ali Valiyev","email":"ali@example.uz"})");
  server.on("POST", "/api/v1/auth/login",
            ScriptedResponse::json(200, Json{{"token", kToken}, {"expires_at", "2027-01-01"}, {"user", user}}));
  // Each route fails differently: a 401 with a JSON message, a 500 with an HTML body, a 200 whose
  // body the repository must reject, and a 503 with no body on sign-out.
  server.on("GET", "/api/v1/auth/me", ScriptedResponse::json(401, Json{{"message", "Token yaroqsiz."}}));
  server.on("GET", "/api/v1/dashboard", ScriptedResponse::raw(500, "<html>Server Error</html>", "text/html"));
  server.on("GET", "/api/v1/contests", ScriptedResponse::raw(200, R"({"contests":[{"id":"x"}]})", "application/json"));
  server.on("POST", "/api/v1/auth/logout", ScriptedResponse::noBody(503));
  ApiClient client({server.baseUrl()}, tokens);
  ApiRepository repo(client);
  // Requests through this client reach no server at all, which gives a network failure instead of
  // an HTTP one.
  test::ClosedPort closed;
  ApiClient offline({closed.baseUrl()}, tokens);
  ApiRepository offlineRepo(offline);

  std::vector<std::string> errorTexts;
  // Waits for the task and records its error texts: two for an ApiException, one for any other
  // exception, none on success, which is reported as a failure.
  auto failure = [&](auto task) {
    try {
      test::waitFor(task);
      ADD_FAILURE() << "no failure";
    } catch (const ApiException& e) {
      errorTexts.push_back(e.what());
      errorTexts.push_back(e.firstError());
    } catch (const std::exception& e) {
      errorTexts.push_back(e.what());
    }
  };

  // Capture starts before sign-in, so output from the login itself is searched as well.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  test::waitFor(repo.login("ali", "parol123"));
  failure(repo.me());
  failure(repo.dashboard());
  failure(repo.contests());
  failure(offlineRepo.certificatePdf(1));
  // Signed in: the token is in its store and nowhere else.
  EXPECT_EQ(server.last().header("Authorization"), "Bearer " + kToken);
  // Snapshot taken before sign-out; the same scan is repeated after it.
  std::vector<std::string> whileSignedIn = filesHoldingToken(root());
  bool inKeyring = keyring->secret == kToken;
  failure(repo.logout());
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();

  EXPECT_EQ(out.find(kToken), std::string::npos) << out;
  EXPECT_EQ(err.find(kToken), std::string::npos) << err;
  // Five failures give nine texts only if all five threw, four as ApiExceptions with two texts
  // each and one as another exception: 4 × 2 + 1 = 9.
  ASSERT_EQ(errorTexts.size(), 9u);
  for (const auto& t : errorTexts) EXPECT_EQ(t.find(kToken), std::string::npos) << t;
  if (keyringAnswers) {
    EXPECT_TRUE(inKeyring);
    EXPECT_TRUE(whileSignedIn.empty()) << whileSignedIn.front();
  } else {
    // With the keyring refusing, the preference file is the only place the token may be while
    // signed in.
    EXPECT_EQ(whileSignedIn, std::vector<std::string>{"XDG_DATA_HOME/com.velmora.velmora/preferences.json"});
  }
  // Signed out, even though the service refused: gone from everywhere.
  EXPECT_TRUE(filesHoldingToken(root()).empty());
  EXPECT_FALSE(keyring->secret.has_value());
}

// The name function gives the instances readable suffixes instead of numbers.
INSTANTIATE_TEST_SUITE_P(Keyring, TokenSecrecy,
                         ::testing::Values(FakeKeyring::Behaviour::answers, FakeKeyring::Behaviour::refuses),
                         [](const auto& info) {
                           return std::string(info.param == FakeKeyring::Behaviour::answers ? "Answers" : "Refuses");
                         });

}  // namespace
}  // namespace vm
