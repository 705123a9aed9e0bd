// Which service addresses the client accepts from VELMORA_API_BASE.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "support/api_harness.h"

namespace vm {
namespace {

// One table row: given goes straight to resolveBaseUrl, and nullptr stands for the variable being
// absent. The table expects that to behave exactly like the empty string.
struct BaseUrlCase {
  const char* given;  // nullptr: not set
  std::string expected;
};

// Every rejected value is expected to resolve to this one default, so a refusal shows up as a
// quiet fallback rather than an error.
const std::string kDefault = ApiClient::kDefaultBaseUrl;

// gtest prints the parameter of a failing row through this operator. The nullptr branch is needed
// because streaming a null const char* is undefined behaviour.
std::ostream& operator<<(std::ostream& os, const BaseUrlCase& c) {
  return os << (c.given ? c.given : "(unset)");
}

class ResolveBaseUrl : public ::testing::TestWithParam<BaseUrlCase> {};

TEST_P(ResolveBaseUrl, AcceptsOnlySafeAddresses) {
  EXPECT_EQ(ApiClient::resolveBaseUrl(GetParam().given), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ApiClient, ResolveBaseUrl,
    ::testing::Values(BaseUrlCase{nullptr, kDefault}, BaseUrlCase{"", kDefault},
                      BaseUrlCase{"https://staging.velmora.uz/api/v1", "https://staging.velmora.uz/api/v1"},
                      BaseUrlCase{"https://staging.velmora.uz/api/v1/", "https://staging.velmora.uz/api/v1"},
                      BaseUrlCase{"http://127.0.0.1:8787/api/v1", "http://127.0.0.1:8787/api/v1"},
                      BaseUrlCase{"http://127.0.0.1:8787/api/v1/", "http://127.0.0.1:8787/api/v1"},
                      BaseUrlCase{"http://localhost:8787/api/v1", "http://localhost:8787/api/v1"},
                      BaseUrlCase{"http://[::1]:8787/api/v1", "http://[::1]:8787/api/v1"},
                      // Plain http anywhere else would carry the token in the clear.
                      BaseUrlCase{"http://192.168.1.10:8787/api/v1", kDefault},
                      BaseUrlCase{"http://api.velmora.uz/api/v1", kDefault},
                      BaseUrlCase{"http://localhost.evil.example/api/v1", kDefault},
                      BaseUrlCase{"http://127.0.0.1.evil.example/api/v1", kDefault},
                      BaseUrlCase{"ftp://127.0.0.1/api/v1", kDefault},
                      BaseUrlCase{"127.0.0.1:8787/api/v1", kDefault},
                      BaseUrlCase{"not an address", kDefault}));

// A service on this machine is reached directly; any other goes through the
// desktop's proxy settings.
TEST(ApiClientProxy, OnlyALoopbackServiceIsReachedDirectly) {
  struct Case {
    const char* base;
    bool followsProxies;
  };
  for (const Case& c : {Case{"http://127.0.0.1:8787/api/v1", false}, Case{"http://localhost:8787/api/v1", false},
                        Case{"http://[::1]:8787/api/v1", false}, Case{"https://127.0.0.2/api/v1", false},
                        Case{"https://staging.velmora.uz/api/v1", true}, Case{"https://10.0.0.1/api/v1", true}}) {
    // Each case builds its stores in a fresh directory, so no client sees preferences written for
    // an earlier case.
    test::TempDir dir;
    PreferenceStore prefs{dir.file("preferences.json")};
    TokenStore tokens{prefs, nullptr};
    ApiClient client({c.base}, tokens);
    EXPECT_EQ(client.followsProxySettings(), c.followsProxies) << c.base;
  }
}

}  // namespace
}  // namespace vm
