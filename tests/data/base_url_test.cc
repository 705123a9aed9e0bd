// Which service addresses the client accepts from VELMORA_API_BASE.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/api/api_client.h"

namespace vm {
namespace {

struct BaseUrlCase {
  const char* given;  // nullptr: not set
  std::string expected;
};

const std::string kDefault = ApiClient::kDefaultBaseUrl;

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

}  // namespace
}  // namespace vm
