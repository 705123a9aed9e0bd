#pragma once
// An ApiClient talking to a TestServer, with a token store on a temp file and
// no keyring.

#include <string>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "support/temp_dir.h"
#include "support/test_server.h"

namespace vm::test {

struct ApiHarness {
  explicit ApiHarness(unsigned connectTimeoutMs = 20000, unsigned receiveTimeoutMs = 30000)
      : client({server.baseUrl(), connectTimeoutMs, receiveTimeoutMs}, tokens) {}

  TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  TestServer server;
  ApiClient client;

  // "/x" under the client's base path, as the server sees it.
  static std::string api(const std::string& path) { return "/api/v1" + path; }
};

}  // namespace vm::test
