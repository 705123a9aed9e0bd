// When the service cannot be reached or goes silent, every request fails the
// same way. The two time limits are shortened so the tests stay quick.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "async/lifetime.h"
#include "data/api/api_client.h"
#include "support/api_harness.h"
#include "support/hanging_port.h"
#include "support/wait_for.h"
#include "support/network_error.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

const std::string kNetworkText =
    "ApiException(ApiErrorKind.network, null): Internet aloqasi yo'q yoki server javob bermadi.";

void expectNetworkErrorAndText(const ApiException& e) {
  test::expectNetworkError(e);
  EXPECT_EQ(e.toString(), kNetworkText);
}

class ApiClientUnreachable : public ::testing::Test {
 protected:
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
};

TEST_F(ApiClientUnreachable, NothingListeningIsANetworkError) {
  test::ClosedPort closed;
  ApiClient client({closed.baseUrl()}, tokens);
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.getJson("/app/config")));
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.postJson("/auth/login", Json{{"a", 1}})));
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.getBytes("/files/1")));
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.postMultipart("/files", MultipartForm{})));
}

TEST_F(ApiClientUnreachable, UnusableAddressIsANetworkError) {
  ApiClient client({"no address at all"}, tokens);
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.getJson("/app/config")));
}

TEST_F(ApiClientUnreachable, ConnectTimeoutIsANetworkError) {
  test::HangingPort hanging;
  ApiClient client({hanging.baseUrl(), /*connectTimeoutMs=*/300, /*receiveTimeoutMs=*/60000}, tokens);
  expectNetworkErrorAndText(test::waitForError<ApiException>(client.getJson("/app/config")));
}

TEST(ApiClientTimeouts, SilentServiceIsANetworkError) {
  ApiHarness h(/*connectTimeoutMs=*/60000, /*receiveTimeoutMs=*/300);
  h.server.on("GET", ApiHarness::api("/slow"), ScriptedResponse::never());
  h.server.on("POST", ApiHarness::api("/slow"), ScriptedResponse::never());
  expectNetworkErrorAndText(test::waitForError<ApiException>(h.client.getJson("/slow")));
  expectNetworkErrorAndText(test::waitForError<ApiException>(h.client.postJson("/slow", Json{{"x", 1}})));
  EXPECT_EQ(h.server.requests().size(), 2u);  // both reached the service
}

// The receive limit is the longest silence, not the whole answer's time.
TEST(ApiClientTimeouts, SlowButSteadyAnswerArrives) {
  ApiHarness h(/*connectTimeoutMs=*/5000, /*receiveTimeoutMs=*/400);
  std::vector<std::string> pieces = {R"({"items":[)", R"("a",)", R"("b",)", R"("c",)", R"("d"]})"};
  h.server.on("GET", ApiHarness::api("/list"), ScriptedResponse::trickle(200, pieces, /*gapMs=*/150));
  h.server.on("GET", ApiHarness::api("/file"),
              ScriptedResponse::trickle(200, pieces, 150, "application/pdf"));
  EXPECT_EQ(test::waitFor(h.client.getJson("/list")), Json::parse(R"({"items":["a","b","c","d"]})"));
  std::string whole;
  for (const auto& p : pieces) whole += p;
  EXPECT_EQ(test::waitFor(h.client.getBytes("/file")), std::vector<uint8_t>(whole.begin(), whole.end()));
}

TEST(ApiClientTimeouts, AnswerStallingMidBodyIsANetworkError) {
  ApiHarness h(/*connectTimeoutMs=*/5000, /*receiveTimeoutMs=*/300);
  h.server.on("GET", ApiHarness::api("/file"),
              ScriptedResponse::trickle(200, {"%PDF-1.7 first part", "second part"}, /*gapMs=*/2000,
                                        "application/pdf"));
  expectNetworkErrorAndText(test::waitForError<ApiException>(h.client.getBytes("/file")));
}

// The connect limit stops counting once connected: an answer slower than it,
// but within the receive limit, arrives.
TEST(ApiClientTimeouts, LimitsAreSeparate) {
  ApiHarness h(/*connectTimeoutMs=*/200, /*receiveTimeoutMs=*/5000);
  h.server.on("GET", ApiHarness::api("/slow"),
              ScriptedResponse::json(200, Json{{"ok", true}}, /*delayMs=*/700));
  Json got = test::waitFor(h.client.getJson("/slow"));
  EXPECT_EQ(got, (Json{{"ok", true}}));
}

// A second request on a kept-alive connection gets no connect events at all.
TEST(ApiClientTimeouts, ReusedConnectionIsNotCutByTheConnectLimit) {
  ApiHarness h(/*connectTimeoutMs=*/200, /*receiveTimeoutMs=*/5000);
  h.server.on("GET", ApiHarness::api("/fast"), ScriptedResponse::json(200, Json{{"n", 1}}));
  h.server.on("GET", ApiHarness::api("/slow"), ScriptedResponse::json(200, Json{{"n", 2}}, /*delayMs=*/700));
  EXPECT_EQ(test::waitFor(h.client.getJson("/fast")), (Json{{"n", 1}}));
  EXPECT_EQ(test::waitFor(h.client.getJson("/slow")), (Json{{"n", 2}}));
}

// A change is not dropped with its owner: the service may already have it, and
// dropping it would lose what the user sent. It runs to its answer, which
// resumes nobody and is not reported.
TEST(ApiClientCancel, OwnerGoingLetsAChangeFinish) {
  struct Case {
    const char* method;
    std::function<Task<Json>(ApiClient&)> send;
  };
  const Case cases[] = {
      {"POST", [](ApiClient& c) { return c.postJson("/change", Json{{"text", "Salom"}}); }},
      {"PATCH", [](ApiClient& c) { return c.patchJson("/change", Json{{"text", "Salom"}}); }},
      {"DELETE", [](ApiClient& c) { return c.deleteJson("/change"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    ApiHarness h(/*connectTimeoutMs=*/60000, /*receiveTimeoutMs=*/60000);
    h.server.on(c.method, ApiHarness::api("/change"), ScriptedResponse::json(200, Json::object(), /*delayMs=*/200));
    auto scope = std::make_unique<LifetimeOwner>();
    bool resumed = false;
    std::vector<std::string> reported;
    auto previous = setDetachErrorHandler([&](const std::string& what, const std::string&) { reported.push_back(what); });
    auto body = [&]() -> Task<void> {
      co_await scope->wait(c.send(h.client));
      resumed = true;
    };
    detach(body());
    ASSERT_TRUE(pumpUntil([&] { return h.server.openRequests() == 1; }, test::kTaskWaitMs));
    scope.reset();
    EXPECT_EQ(h.client.inFlight(), 1u) << "the change was dropped with its owner";
    EXPECT_TRUE(pumpUntil([&] { return h.client.inFlight() == 0; }, test::kTaskWaitMs));
    setDetachErrorHandler(std::move(previous));
    EXPECT_EQ(h.server.count(c.method, ApiHarness::api("/change")), 1u);
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(reported.empty());
  }
}

}  // namespace
}  // namespace vm

namespace vm {
namespace {

// A request whose owner goes is dropped at once (its time limits are far off),
// whether the answer had not begun or was half read, and nobody hears of it:
// no error, no resumption.
TEST(ApiClientCancel, OwnerGoingDropsTheConnection) {
  struct Case {
    const char* name;
    ScriptedResponse response;
  };
  const Case cases[] = {
      {"before the answer", ScriptedResponse::never()},
      {"mid-answer", ScriptedResponse::trickle(200, {R"({"items":[)", R"("a",)", R"("b"]})"}, /*gapMs=*/60000)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ApiHarness h(/*connectTimeoutMs=*/60000, /*receiveTimeoutMs=*/60000);
    h.server.on("GET", ApiHarness::api("/slow"), c.response);
    auto scope = std::make_unique<LifetimeOwner>();
    bool resumed = false;
    std::vector<std::string> reported;
    auto previous = setDetachErrorHandler([&](const std::string& what, const std::string&) { reported.push_back(what); });
    auto body = [&]() -> Task<void> {
      co_await scope->wait(h.client.getJson("/slow"));
      resumed = true;
    };
    detach(body());
    ASSERT_TRUE(pumpUntil([&] { return h.server.openRequests() == 1; }, test::kTaskWaitMs));
    EXPECT_EQ(h.client.inFlight(), 1u);
    scope.reset();
    EXPECT_TRUE(pumpUntil([&] { return h.client.inFlight() == 0; }, test::kTaskWaitMs))
        << "the request went on after its owner";
    setDetachErrorHandler(std::move(previous));
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(reported.empty());
  }
}

}  // namespace
}  // namespace vm
