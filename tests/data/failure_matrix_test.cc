// Every repository operation against every way a request can fail: each one
// must hand the failure on exactly as the client reports it, whatever the
// operation does with a good answer. A new operation is one line in
// kOperations.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "async/main_loop.h"
#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/hanging_port.h"
#include "support/temp_dir.h"
#include "support/test_server.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ScriptedResponse;

// Turns a Task<T> into a Task<void>. The value is dropped, and any exception from the awaited task
// passes through co_await unchanged. This lets every operation share one invoke type.
template <typename T>
Task<void> ended(Task<T> t) {
  co_await std::move(t);
}

struct Operation {
  const char* name;
  // Starts the operation on the given repository, with fixed arguments. Operations returning
  // Task<void> are passed through without ended.
  std::function<Task<void>(VelmoraRepository&)> invoke;
  // A 2xx answer this operation cannot read; nullptr when it reads nothing
  // that could be mistyped (its answer is then always accepted).
  const char* mistyped;
};

// registerFace is left out: it sends no request.
const std::vector<Operation> kOperations = {
    {"appConfig", [](VelmoraRepository& r) { return ended(r.appConfig()); }, R"({"version":"1.1.0"})"},
    {"me", [](VelmoraRepository& r) { return ended(r.me()); }, R"({"user":{"id":"7"}})"},
    {"logout", [](VelmoraRepository& r) { return r.logout(); }, nullptr},
    {"login", [](VelmoraRepository& r) { return ended(r.login("ali", "parol123")); }, R"({"token":7})"},
    {"loginOneId", [](VelmoraRepository& r) { return ended(r.loginOneId("123456")); }, R"({"token":["t"]})"},
    {"forgotPassword", [](VelmoraRepository& r) { return r.forgotPassword("ali@example.uz"); }, nullptr},
    {"resetPassword", [](VelmoraRepository& r) { return r.resetPassword("t", "ali@example.uz", "yangi123", "yangi123"); },
     nullptr},
    {"changePassword", [](VelmoraRepository& r) { return ended(r.changePassword("eski", "yangi123", "yangi123")); },
     R"({"user":"ali"})"},
    {"contests", [](VelmoraRepository& r) { return ended(r.contests()); }, R"({"contests":[{"id":"1"}]})"},
    {"applyContest", [](VelmoraRepository& r) { return r.applyContest(3); }, nullptr},
    {"startContest", [](VelmoraRepository& r) { return ended(r.startContest(3)); }, R"({"session":[1]})"},
    {"sessionQuestions", [](VelmoraRepository& r) { return ended(r.sessionQuestions(9)); },
     R"({"questions":[{"id":true}]})"},
    {"answerQuestion", [](VelmoraRepository& r) { return r.answerQuestion(9, 1, 2); }, nullptr},
    {"finishSession", [](VelmoraRepository& r) { return ended(r.finishSession(9)); }, R"({"session":"tugadi"})"},
    {"results", [](VelmoraRepository& r) { return ended(r.results()); }, R"([{"id":"x"}])"},
    {"result", [](VelmoraRepository& r) { return ended(r.result(9)); }, R"({"session":"x"})"},
    {"submitObjection", [](VelmoraRepository& r) { return r.submitObjection(9, "E'tiroz"); }, nullptr},
    {"aiAnalyze", [](VelmoraRepository& r) { return ended(r.aiAnalyze(9)); }, R"({"strategy":12})"},
    {"certificates", [](VelmoraRepository& r) { return ended(r.certificates()); }, R"({"data":[{"id":{}}]})"},
    {"certificatePdf", [](VelmoraRepository& r) { return ended(r.certificatePdf(4)); }, nullptr},
    {"dashboard", [](VelmoraRepository& r) { return ended(r.dashboard()); }, R"({"stats":"yaxshi"})"},
    {"unreadCount", [](VelmoraRepository& r) { return ended(r.unreadCount()); }, R"({"unread_count":"ko'p"})"},
    {"attendance", [](VelmoraRepository& r) { return ended(r.attendance()); }, R"({"settings":[]})"},
    {"checkIn", [](VelmoraRepository& r) { return ended(r.checkIn()); }, R"({"today":"bugun"})"},
    {"checkOut", [](VelmoraRepository& r) { return ended(r.checkOut()); }, R"({"today":1})"},
    {"notifications", [](VelmoraRepository& r) { return ended(r.notifications()); },
     R"({"data":[{"id":1,"title":5}]})"},
    {"markNotificationRead", [](VelmoraRepository& r) { return r.markNotificationRead("n-1"); }, nullptr},
    {"markAllNotificationsRead", [](VelmoraRepository& r) { return r.markAllNotificationsRead(); }, nullptr},
    {"supportMessages", [](VelmoraRepository& r) { return ended(r.supportMessages()); },
     R"({"messages":[{"id":"1"}]})"},
    {"sendSupportMessage", [](VelmoraRepository& r) { return ended(r.sendSupportMessage("Salom")); },
     R"({"message":"Salom"})"},
    {"aiChat", [](VelmoraRepository& r) { return ended(r.aiChat("Salom")); }, R"({"reply":{"text":"x"}})"},
    {"registerDevice", [](VelmoraRepository& r) { return r.registerDevice("qurilma"); }, nullptr},
    {"unregisterDevice", [](VelmoraRepository& r) { return r.unregisterDevice(); }, nullptr},
    {"deleteAccount", [](VelmoraRepository& r) { return r.deleteAccount(); }, nullptr},
    {"sessions", [](VelmoraRepository& r) { return ended(r.sessions()); }, R"({"sessions":[{"device_name":1}]})"},
    {"revokeSession", [](VelmoraRepository& r) { return r.revokeSession("s-1"); }, nullptr},
    {"record", [](VelmoraRepository& r) { return ended(r.record()); }, R"({"editable_fields":"phone"})"},
    {"proposeRecordChange", [](VelmoraRepository& r) { return ended(r.proposeRecordChange(Json{{"phone", "1"}})); },
     R"({"pending_change":true})"},
    {"cancelRecordChange", [](VelmoraRepository& r) { return r.cancelRecordChange(); }, nullptr},
    {"profile", [](VelmoraRepository& r) { return ended(r.profile()); }, R"({"profile":"x"})"},
    {"saveProfile", [](VelmoraRepository& r) { return ended(r.saveProfile(CvProfile{})); }, R"({"profile":1})"},
    {"submitProfile", [](VelmoraRepository& r) { return r.submitProfile(); }, nullptr},
    {"organizations", [](VelmoraRepository& r) { return ended(r.organizations()); },
     R"({"data":[{"id":1,"name":2}]})"},
    {"regions", [](VelmoraRepository& r) { return ended(r.regions()); }, R"([{"id":1,"name":["T"]}])"},
    {"districts", [](VelmoraRepository& r) { return ended(r.districts(1)); }, R"([{"name":false}])"},
    {"quarters", [](VelmoraRepository& r) { return ended(r.quarters(2)); }, R"({"data":[{"name":{}}]})"},
    {"uploadDocument",
     [](VelmoraRepository& r) { return r.uploadDocument("diploma", {'%', 'P', 'D', 'F'}, "diplom.pdf"); }, nullptr},
    {"enhanceCv", [](VelmoraRepository& r) { return ended(r.enhanceCv(CvEnhanceInput{})); },
     R"({"courses":["a"]})"},
};

// The message expected for every failure with no HTTP answer.
const std::string kNetworkMessage = "Internet aloqasi yo'q yoki server javob bermadi.";

// How one call ended.
struct Outcome {
  // what starts as hung, so run can return out unchanged when the task does not finish in time.
  enum What { succeeded, apiFailure, readFailure, otherFailure, hung } what = hung;
  std::optional<ApiException> error;
  std::string otherText;
};

std::ostream& operator<<(std::ostream& os, Outcome::What w) {
  const char* names[] = {"succeeded", "ApiException", "read error", "another error", "no end"};
  // Indexed by the What value, so this array must list the names in the enum's order.
  return os << names[w];
}

// Each call gets a new repository over the shared client. The main loop is pumped until the task
// is done or test::kTaskWaitMs runs out. A failed task's exception is rethrown so its type can be
// sorted.
Outcome run(ApiClient& client, const Operation& op) {
  ApiRepository repo(client);
  Task<void> t = op.invoke(repo);
  Outcome out;
  if (!pumpUntil([&] { return t.done(); }, test::kTaskWaitMs)) return out;
  if (!t.failed()) {
    out.what = Outcome::succeeded;
    return out;
  }
  try {
    std::rethrow_exception(t.error());
  } catch (const ApiException& e) {
    out.what = Outcome::apiFailure;
    out.error = e;
  } catch (const ReadError&) {
    out.what = Outcome::readFailure;
  } catch (const std::exception& e) {
    out.what = Outcome::otherFailure;
    out.otherText = e.what();
  }
  return out;
}

// A failure the client reports as an ApiException.
struct ApiFailure {
  const char* name;
  ScriptedResponse answer;  // unused by the kinds without an answer
  ApiErrorKind kind;
  std::optional<int> status;
  std::string message;
  std::string firstError;
};

// Field errors in which the expected first error is the "general" entry, not the email one written
// before it. password holds a plain string instead of a list.
const Json kFieldErrors = Json::parse(R"({"message":"Maydonlar xato.","errors":{
  "email":["Email band.","Email noto'g'ri."],"general":["Umumiy xato."],"password":"qisqa"}})");

// Covers a missing body, a JSON message, plain text, errors without a message, a non-string
// message and an HTML page. The last three fall back to fixed texts; 409 still takes its first
// error from errors.
const std::vector<ApiFailure> kAnswered = {
    {"401", ScriptedResponse::noBody(401), ApiErrorKind::unauthorized, 401, "Avtorizatsiya talab qilinadi.",
     "Avtorizatsiya talab qilinadi."},
    {"403", ScriptedResponse::json(403, Json{{"message", "Bu bo'lim yopiq."}}), ApiErrorKind::forbidden, 403,
     "Bu bo'lim yopiq.", "Bu bo'lim yopiq."},
    {"404", ScriptedResponse::raw(404, "Not Found", "text/plain"), ApiErrorKind::notFound, 404, "Topilmadi.",
     "Topilmadi."},
    {"409", ScriptedResponse::json(409, Json::parse(R"({"errors":{"id":["Allaqachon bor."]}})")), ApiErrorKind::conflict,
     409, "Takroriy amal.", "Allaqachon bor."},
    {"422 with field errors", ScriptedResponse::json(422, kFieldErrors), ApiErrorKind::validation, 422,
     "Maydonlar xato.", "Umumiy xato."},
    {"423", ScriptedResponse::json(423, Json::object()), ApiErrorKind::passwordChangeRequired, 423,
     "Xatolik yuz berdi.", "Xatolik yuz berdi."},
    {"429", ScriptedResponse::json(429, Json{{"message", 5}}), ApiErrorKind::tooManyRequests, 429,
     "So'rovlar juda ko'p. Birozdan so'ng urining.", "So'rovlar juda ko'p. Birozdan so'ng urining."},
    {"500 with an HTML body", ScriptedResponse::raw(500, "<html><body>Server Error</body></html>", "text/html"),
     ApiErrorKind::unknown, 500, "Xatolik yuz berdi.", "Xatolik yuz berdi."},
    {"503 without a body", ScriptedResponse::noBody(503), ApiErrorKind::serviceUnavailable, 503,
     "Xizmat vaqtincha ishlamayapti.", "Xizmat vaqtincha ishlamayapti."},
};

void expectApiFailure(const Outcome& got, const ApiFailure& want) {
  // ASSERT, because the lines below dereference error, which is only set for apiFailure. otherText
  // explains an unexpected other failure.
  ASSERT_EQ(got.what, Outcome::apiFailure) << got.otherText;
  const ApiException& e = *got.error;
  EXPECT_EQ(e.kind, want.kind) << toString(e.kind);
  EXPECT_EQ(e.statusCode, want.status);
  EXPECT_EQ(e.message, want.message);
  EXPECT_EQ(e.firstError(), want.firstError);
}

// Each operation gets its own temporary directory, token store and test server, so no case sees
// another's state.
class FailureMatrix : public ::testing::TestWithParam<Operation> {
 protected:
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  test::TestServer server;

  void SetUp() override { waitForToken(); }
  // Each call carries a token, as a signed-in user's would.
  void waitForToken() { test::waitFor(tokens.save("matrix-token")); }
};

TEST_P(FailureMatrix, EveryFailureReachesTheCallerAsReported) {
  const Operation& op = GetParam();

  // One client is reused for every answered case. Only the scripted answer changes between cases.
  ApiClient client({server.baseUrl()}, tokens);
  for (const ApiFailure& f : kAnswered) {
    SCOPED_TRACE(f.name);
    // Every path gets the same answer, so the operation's own path and method do not matter.
    // Clearing first lets the count below catch retries.
    server.onAnyPath(f.answer);
    server.clearRequests();
    expectApiFailure(run(client, op), f);
    // Exactly one request per call: a failed answer must not be retried.
    EXPECT_EQ(server.requests().size(), 1u);
    // The token is saved again, so the next case starts signed in whatever this failure did to the
    // stored token.
    waitForToken();
  }

  // No answer at all: refused, never connected, connected but silent. The
  // limits are shortened here; their length is not what is checked.
  const ApiFailure network = {"network", {}, ApiErrorKind::network, std::nullopt, kNetworkMessage, kNetworkMessage};
  {
    SCOPED_TRACE("refused connection");
    test::ClosedPort closed;
    ApiClient refused({closed.baseUrl()}, tokens);
    expectApiFailure(run(refused, op), network);
    waitForToken();
  }
  {
    SCOPED_TRACE("connect timeout");
    test::HangingPort hanging;
    // Only the connect limit is short, so it is the one that fires while the port never accepts.
    ApiClient neverConnects({hanging.baseUrl(), /*connectTimeoutMs=*/100, /*receiveTimeoutMs=*/60000}, tokens);
    expectApiFailure(run(neverConnects, op), network);
    waitForToken();
  }
  {
    SCOPED_TRACE("receive timeout");
    // Here connecting succeeds and only the receive limit is short, so the server's silence is
    // what runs out.
    ApiClient silent({server.baseUrl(), /*connectTimeoutMs=*/60000, /*receiveTimeoutMs=*/100}, tokens);
    server.onAnyPath(ScriptedResponse::never());
    expectApiFailure(run(silent, op), network);
    waitForToken();
  }

  // A 2xx body that is not JSON reads as an empty answer would.
  {
    SCOPED_TRACE("not JSON");
    // The outcome for an empty JSON object is recorded first, as the yardstick for the HTML body.
    server.onAnyPath(ScriptedResponse::json(200, Json::object()));
    Outcome empty = run(client, op);
    waitForToken();
    server.onAnyPath(ScriptedResponse::raw(200, "<html><body>OK</body></html>", "text/html"));
    Outcome html = run(client, op);
    waitForToken();
    EXPECT_EQ(html.what, empty.what);
    // A 2xx HTML body must end the same way as {}, never as an ApiException or some other error.
    EXPECT_NE(html.what, Outcome::apiFailure);
    EXPECT_NE(html.what, Outcome::otherFailure) << html.otherText;
  }
  {
    SCOPED_TRACE("mistyped JSON");
    // Operations without a mistyped body still get a body with odd types, which they must accept
    // because they read nothing from it.
    server.onAnyPath(ScriptedResponse::raw(200, op.mistyped ? op.mistyped : R"({"data":{"id":[]}})",
                                           "application/json"));
    Outcome got = run(client, op);
    EXPECT_EQ(got.what, op.mistyped ? Outcome::readFailure : Outcome::succeeded) << got.otherText;
  }
}

// ValuesIn gives one test per entry of kOperations, named after the operation.
INSTANTIATE_TEST_SUITE_P(Repository, FailureMatrix, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vm
