// Answers too large or too deeply nested to be sane are refused whole, before
// they can exhaust memory or the stack.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "support/api_harness.h"
#include "support/wait_for.h"
#include "support/network_error.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// Headers announcing more than the limit, one byte of body, then nothing: a
// client that waited for the rest would hang here.
ScriptedResponse announcing(uint64_t length, const char* contentType) {
  ScriptedResponse r = ScriptedResponse::trickle(200, {"{", "}"}, /*gapMs=*/600000, contentType);
  r.announcedLength = length;
  return r;
}

TEST(AnswerSize, AnnouncedLengthOverTheLimitIsRefusedUnread) {
  ApiHarness h;  // the limits a user's client has
  h.server.on("GET", ApiHarness::api("/big.json"), announcing((uint64_t(32) << 20) + 1, "application/json"));
  h.server.on("GET", ApiHarness::api("/big.pdf"), announcing((uint64_t(64) << 20) + 1, "application/pdf"));
  test::expectNetworkError(test::waitForError<ApiException>(h.client.getJson("/big.json")));
  test::expectNetworkError(test::waitForError<ApiException>(h.client.getBytes("/big.pdf")));
}

// Without an announced length the limit holds while reading. Small limits
// here; the sizes are what the options say.
TEST(AnswerSize, UnannouncedAnswerIsCutAtItsKindsLimit) {
  const size_t kJsonLimit = 64 * 1024, kRawLimit = 256 * 1024;
  const std::string piece(16 * 1024, ' ');
  auto stream = [&](size_t pieces) {
    std::vector<std::string> chunks(pieces, piece);
    chunks.front() = "[" + piece.substr(1);
    chunks.back() = piece.substr(1) + "]";
    return ScriptedResponse::trickle(200, chunks, /*gapMs=*/1);
  };
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  test::TestServer server;
  ApiClient client({server.baseUrl(), 20000, 30000, kJsonLimit, kRawLimit}, tokens);
  server.on("GET", "/api/v1/within", stream(4));     // 64 KiB: exactly the JSON limit
  server.on("GET", "/api/v1/past-json", stream(5));  // 80 KiB
  server.on("GET", "/api/v1/past-raw", stream(17));  // 272 KiB

  EXPECT_EQ(test::waitFor(client.getJson("/within")), (Json{{"data", Json::array()}}));
  test::expectNetworkError(test::waitForError<ApiException>(client.getJson("/past-json")));
  // A PDF has the larger limit.
  EXPECT_EQ(test::waitFor(client.getBytes("/past-json")).size(), 5 * piece.size());
  test::expectNetworkError(test::waitForError<ApiException>(client.getBytes("/past-raw")));
  // The refused connections are dropped; the client goes on working.
  EXPECT_EQ(test::waitFor(client.getJson("/within")), (Json{{"data", Json::array()}}));
}

std::string nested(size_t depth, const std::string& inner = "1") {
  return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::vector<uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

// Deep nesting is refused before parsing: a JSON value is copied, compared
// and printed recursively, one stack frame per level.
TEST(AnswerDepth, DeepAnswersAreUnreadableNotAStackOverflow) {
  EXPECT_EQ(ApiClient::_jsonAnswer(200, bytes(nested(256)))["data"].is_array(), true);
  EXPECT_THROW(ApiClient::_jsonAnswer(200, bytes(nested(257))), ReadError);
  EXPECT_THROW(ApiClient::_jsonAnswer(200, bytes(nested(1000000))), ReadError);
  EXPECT_THROW(ApiClient::_jsonAnswer(200, bytes(R"({"a":)" + nested(300) + "}")), ReadError);
  // Brackets inside texts are not nesting.
  std::string text = R"({"message":")" + std::string(5000, '[') + R"("})";
  EXPECT_EQ(ApiClient::_jsonAnswer(200, bytes(text))["message"], std::string(5000, '['));
  // Text that only looks nested is still just text.
  EXPECT_EQ(ApiClient::_jsonAnswer(200, bytes(std::string(300, '[') + " emas")), Json::object());
  // Raw answers are not parsed at all.
  EXPECT_NO_THROW(ApiClient::_checkRawAnswer(200, bytes(nested(1000000))));
}

// A refusal with a deep body keeps its status and falls back to the default
// message, as for any body that cannot be read.
TEST(AnswerDepth, DeepErrorBodiesGiveTheStatusDefaults) {
  struct Case {
    const char* what;
    int status;
    std::string body;
    ApiErrorKind kind;
    std::string message;
  };
  const Case cases[] = {
      {"deep field error", 422, R"({"message":"Xato.","errors":{"email":[)" + nested(1000000) + "]}}",
       ApiErrorKind::validation, "Ma'lumotlar noto'g'ri."},
      {"deep everything", 503, nested(1000000), ApiErrorKind::serviceUnavailable, "Xizmat vaqtincha ishlamayapti."},
      {"shallow enough", 422, R"({"message":"Xato.","errors":{"email":[)" + nested(200) + "]}}",
       ApiErrorKind::validation, "Xato."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ApiException e(ApiErrorKind::unknown, "");
    try {
      ApiClient::_jsonAnswer(c.status, bytes(c.body));
      ADD_FAILURE() << "no failure";
      continue;
    } catch (const ApiException& thrown) {
      e = thrown;
    }
    EXPECT_EQ(e.kind, c.kind);
    EXPECT_EQ(e.statusCode, c.status);
    EXPECT_EQ(e.message, c.message);
    EXPECT_THROW(ApiClient::_checkRawAnswer(c.status, bytes(c.body)), ApiException);
  }
}

// Over HTTP too: the same rules run on what the client received.
TEST(AnswerDepth, DeepAnswerOverHttpIsUnreadable) {
  ApiHarness h;
  h.server.on("GET", ApiHarness::api("/deep"), ScriptedResponse::raw(200, nested(100000), "application/json"));
  EXPECT_THROW(test::waitFor(h.client.getJson("/deep")), ReadError);
}

}  // namespace
}  // namespace vm
