// The demo service's dashboard and attendance, through the client.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

// Starts the demo server program on port 0, which lets the system choose a free port; `baseUrl`
// reports it. Preferences go to a temporary directory. Members are built in declaration order, so
// the process exists before the client reads its URL, and the client exists before the repository.
struct DailyDemo {
  test::DevServerProcess process{test::devserverProgram(), {"--port", "0"}};
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};

  void signIn(const std::string& login, const std::string& password = "Velmora2026") {
    (void)test::waitFor(repo.login(login, password));
  }
};

// The dashboard's contents depend on which demo account is signed in.
TEST(DevServerDaily, DashboardFollowsTheAccount) {
  DailyDemo d;
  d.signIn("dilnoza.karimova");
  DashboardData dash = test::waitFor(d.repo.dashboard());
  EXPECT_EQ(dash.profileStatus, ProfileStatus::approved);
  EXPECT_EQ(dash.profileRejectionReason, std::nullopt);
  // The activity list covers seven days.
  EXPECT_EQ(dash.activity.size(), 7u);
  EXPECT_FALSE(dash.upcomingContests.empty());
  EXPECT_FALSE(dash.recentSessions.empty());
  // The test count covers all sessions, so it is at least the number of recent sessions listed.
  EXPECT_GE(dash.stats.testsCount, int64_t(dash.recentSessions.size()));
  EXPECT_TRUE(dash.stats.rank);
  // Camel-case keys, as the client reads them.
  Json raw = test::waitFor(d.client.getJson("/dashboard"));
  for (const char* key : {"profileStatus", "stats", "upcomingContests", "recentSessions", "activity",
                          "certificates", "profileRejectionReason"})
    EXPECT_TRUE(raw.contains(key)) << key;

  // Signing in again on the same client switches to the account whose profile was rejected. The
  // rejection reason must then be present and not empty.
  d.signIn("malika.yusupova", "Malika2026");
  dash = test::waitFor(d.repo.dashboard());
  EXPECT_EQ(dash.profileStatus, ProfileStatus::rejected);
  ASSERT_TRUE(dash.profileRejectionReason);
  EXPECT_FALSE(dash.profileRejectionReason->empty());
}

// A freshly started server has no day recorded for today yet.
TEST(DevServerDaily, CheckInAndOutChangeTodayOnceEach) {
  DailyDemo d;
  d.signIn("dilnoza.karimova");
  AttendanceData a = test::waitFor(d.repo.attendance());
  EXPECT_FALSE(a.today);
  // The history covers 30 days.
  EXPECT_EQ(a.history.size(), 30u);
  EXPECT_TRUE(a.settings.requireFaceVerification);
  EXPECT_TRUE(a.faceId.registered);
  // Varied days: on time, late, absent and weekends all appear.
  std::set<std::string> labels;
  for (const auto& day : a.history) labels.insert(day.statusLabel);
  // The history must include each of these four labels at least once.
  for (const char* label : {"O'z vaqtida", "Kechikdi", "Kelmadi", "Dam olish"}) EXPECT_TRUE(labels.count(label)) << label;

  AttendanceDay in = test::waitFor(d.repo.checkIn());
  ASSERT_TRUE(in.checkInAt);
  EXPECT_FALSE(in.checkOutAt);
  // A second check-in on the same day is refused with 422 and field errors.
  auto again = test::waitForError<ApiException>(d.repo.checkIn());
  EXPECT_EQ(again.statusCode, 422);
  EXPECT_FALSE(again.errors.empty());

  AttendanceDay out = test::waitFor(d.repo.checkOut());
  EXPECT_TRUE(out.checkOutAt);
  // Checking out twice is refused the same way.
  auto twice = test::waitForError<ApiException>(d.repo.checkOut());
  EXPECT_EQ(twice.statusCode, 422);

  // A reload sees the finished day.
  a = test::waitFor(d.repo.attendance());
  ASSERT_TRUE(a.today);
  EXPECT_EQ(a.today->checkInAt, in.checkInAt);
  EXPECT_EQ(a.today->checkOutAt, out.checkOutAt);
}

// This account must register a face first, because face verification is required and it has no
// registered face. Check-in is refused with 422 until then.
TEST(DevServerDaily, AnAccountWithoutAFaceMustRegisterFirst) {
  DailyDemo d;
  d.signIn("malika.yusupova", "Malika2026");
  AttendanceData a = test::waitFor(d.repo.attendance());
  EXPECT_TRUE(a.settings.requireFaceVerification);
  EXPECT_FALSE(a.faceId.registered);
  auto e = test::waitForError<ApiException>(d.repo.checkIn());
  EXPECT_EQ(e.statusCode, 422);
  EXPECT_EQ(e.firstError(), "Avval Face ID ni ro'yxatdan o'tkazing.");
}

}  // namespace
}  // namespace vm
