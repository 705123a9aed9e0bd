// The dashboard and attendance operations on the wire.

#include <gtest/gtest.h>

#include "data/api/api_exception.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// Each test gets a fresh harness and a repository over its client. `h` must stay declared before
// `repo`, because members are built in declaration order and `repo` takes `h.client` while being
// built.
class DailyOperations : public ::testing::Test {
 protected:
  ApiHarness h;
  ApiRepository repo{h.client};
};

TEST_F(DailyOperations, DashboardAndUnreadCount) {
  // The dashboard route is scripted with the status as plain text and `rank` nested in `stats`.
  // The last-request check below shows that the dashboard GET carries no query string.
  h.server.on("GET", ApiHarness::api("/dashboard"),
              ScriptedResponse::json(200, Json{{"profileStatus", "approved"}, {"stats", {{"rank", 2}}}}));
  DashboardData d = test::waitFor(repo.dashboard());
  EXPECT_EQ(d.profileStatus, ProfileStatus::approved);
  EXPECT_EQ(d.stats.rank, 2);
  EXPECT_EQ(h.server.last().query, "");

  // The three scripted answers are used in turn, one for each call. The calls below get 12, then
  // an empty object, then `unread_count` given as the text "3".
  h.server.on("GET", ApiHarness::api("/notifications/unread-count"),
              std::vector<ScriptedResponse>{ScriptedResponse::json(200, Json{{"unread_count", 12}}),
                                            ScriptedResponse::json(200, Json::object()),
                                            ScriptedResponse::json(200, Json{{"unread_count", "3"}})});
  EXPECT_EQ(test::waitFor(repo.unreadCount()), 12);
  EXPECT_EQ(test::waitFor(repo.unreadCount()), 0);  // absent gives 0
  EXPECT_THROW(test::waitFor(repo.unreadCount()), ReadError);  // strict number
}

// `checkIn` returns only the `today` object from the answer, read as an `AttendanceDay`.
TEST_F(DailyOperations, CheckInAndOutReadTodayAndSendNoBody) {
  Json today = {{"date", "15.12.2026"}, {"day_name", "Seshanba"}, {"check_in_at", "08:52"}, {"status", "present"}};
  h.server.on("POST", ApiHarness::api("/attendance/check-in"), ScriptedResponse::json(200, Json{{"today", today}}));
  AttendanceDay d = test::waitFor(repo.checkIn());
  EXPECT_EQ(d.checkInAt, "08:52");
  EXPECT_EQ(h.server.last().method, "POST");
  // Check-in is a POST with an empty body. The server works out the day itself.
  EXPECT_TRUE(h.server.last().body.empty());

  // Without a "today" object the answer is unreadable.
  h.server.on("POST", ApiHarness::api("/attendance/check-out"),
              ScriptedResponse::json(200, Json{{"message", "ok"}}));
  // The server answers 200, but the answer has no `today` object, so reading it fails with
  // `ReadError` rather than `ApiException`.
  EXPECT_THROW(test::waitFor(repo.checkOut()), ReadError);
  // The request was still sent to the check-out path, so the failure comes from reading the
  // answer, not from sending.
  EXPECT_EQ(h.server.last().path, ApiHarness::api("/attendance/check-out"));

  // The same route is scripted again, this time with a 422 validation body. Its `errors` map holds
  // one message under `check_in`.
  h.server.on("POST", ApiHarness::api("/attendance/check-in"),
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"check_in", {"Bugun allaqachon qayd etilgan."}}}}}));
  auto e = test::waitForError<ApiException>(repo.checkIn());
  // `firstError` gives the field message here, not the top-level `message`.
  EXPECT_EQ(e.firstError(), "Bugun allaqachon qayd etilgan.");
}

// `attendance` keeps the history and `face_id` parts even when the answer has no `today`.
TEST_F(DailyOperations, AttendanceReadsTheWholeAnswer) {
  h.server.on("GET", ApiHarness::api("/attendance"),
              ScriptedResponse::json(200, Json{{"history", Json::array({Json{{"date", "14.12.2026"}}})},
                                               {"face_id", {{"registered", true}}}}));
  AttendanceData a = test::waitFor(repo.attendance());
  EXPECT_EQ(a.history.size(), 1u);
  EXPECT_TRUE(a.faceId.registered);
}

// `registerFace` refuses without any network call. It raises a validation error that has no field
// errors, and `firstError` falls back to the exception's own message.
TEST_F(DailyOperations, RegisterFaceFailsWithoutSending) {
  auto e = test::waitForError<ApiException>(repo.registerFace());
  EXPECT_EQ(e.kind, ApiErrorKind::validation);
  EXPECT_TRUE(e.errors.empty());
  EXPECT_EQ(e.firstError(),
            "Face ID ni ro'yxatga olish uchun kamera orqali yuz skaneri kerak (128 o'lchovli iz + kadr). Bu mobil "
            "ilovada mavjud.");
  // No request was recorded, which proves the refusal happened before anything was sent.
  EXPECT_TRUE(h.server.requests().empty());
}

}  // namespace
}  // namespace vm
