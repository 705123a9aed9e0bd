/*
 * Fuzz target that checks the client's JSON and raw answer handling against the status line. A 2xx
 * status must succeed, or for JSON fail only with ReadError; any other status must raise
 * ApiException carrying that same status.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "targets.h"

namespace vm::fuzz {

namespace {

// Aborts so that the fuzzer records the input as a crash.
void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

void handleAnswer(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  int status = 0;
  // Up to three characters before the first newline, with non-digits skipped: "2x04\n" reads as
  // 20, and input with no newline still reads its first three characters.
  for (size_t i = 0; i < std::min<size_t>(newline, 3) && i < input.size(); ++i)
    if (input[i] >= '0' && input[i] <= '9') status = status * 10 + (input[i] - '0');
  // With no newline the body is empty.
  std::string_view bodyText = newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1);
  std::vector<uint8_t> body(bodyText.begin(), bodyText.end());
  const bool success = status >= 200 && status <= 299;

  try {
    Json result = ApiClient::_jsonAnswer(status, body);
    require(success && result.is_object());
    (void)result.dump();
  } catch (const ApiException& e) {
    // A non-2xx JSON answer must never be classed as a network error.
    require(!success && e.statusCode == status && e.kind != ApiErrorKind::network);
    (void)e.firstError();
    (void)e.toString();
  } catch (const ReadError&) {
    require(success);
  }

  try {
    ApiClient::_checkRawAnswer(status, body);
    require(success);
  } catch (const ApiException& e) {
    require(!success && e.statusCode == status);
    (void)e.firstError();
  }
}

}  // namespace vm::fuzz
