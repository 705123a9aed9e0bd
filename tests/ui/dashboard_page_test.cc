// The dashboard: sequenced load, the unread badge and its refresh, figures,
// sections and the screens it opens.

#include <gtest/gtest.h>

#include "app/routes.h"
#include "features/dashboard/dashboard_format.h"
#include "features/dashboard/dashboard_page.h"
#include "features/shell/home_shell.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

Json userJson(int64_t unread) {
  return Json{{"user",
               {{"id", 1}, {"name", "Dilnoza Karimova"}, {"email", "d@velmora.uz"}, {"unread_notifications", unread}}}};
}

Json dashboardJson() {
  return Json::parse(R"({
    "profileStatus": "approved",
    "stats": {"tests_count": 4, "avg_score": 72.5, "rank": 3},
    "upcomingContests": [{"id": 11, "title": "Malaka testi", "status_label": "Tez orada",
                          "start_at": "22.12.2026 10:00", "application_status": "pending"},
                         {"id": 12, "title": "Raqamli savodxonlik", "status_label": "Faol"},
                         {"id": 13, "title": "Ish yuritish"}],
    "recentSessions": [{"id": 301, "finished_at": "12.12.2026 11:42", "percentage": 86.5, "grade": "A",
                        "grade_label": "A'lo"},
                       {"id": 302, "percentage": 40.4}],
    "activity": [{"date": "14.12", "tests": 1}, {"date": "15.12", "tests": 4}],
    "profileRejectionReason": "Diplom nusxasi o'qilmaydi"})");
}

struct DashboardTest : ::testing::Test {
  ScreenHarness h;
  DashboardPage* page = nullptr;

  void SetUp() override {
    auto routes = appRoutes(h.repository, h.services);
    routes["/test-root"] = [] { return new Screen("Test"); };
    h.navigator().setRoutes(routes);
  }
  void script(int64_t unread, const Json& dashboard) {
    h.server.on("GET", "/api/v1/auth/me", ScriptedResponse::json(200, userJson(unread)));
    h.server.on("GET", "/api/v1/dashboard", ScriptedResponse::json(200, dashboard));
  }
  void open() {
    page = h.open(new DashboardPage({h.repository, h.repository, h.repository, h.repository, h.services.config}));
    ASSERT_TRUE(h.until([&] { return findText(*page, "Assalomu alaykum,") || findText(*page, "Qayta urinish"); }));
  }
  bool shows(const std::string& text) { return findText(*page, text) != nullptr; }
};

TEST_F(DashboardTest, LoadsTheUserThenTheDashboard) {
  script(0, dashboardJson());
  open();
  std::vector<std::string> paths;
  for (const auto& r : h.server.requests()) paths.push_back(r.path);
  EXPECT_EQ(paths, (std::vector<std::string>{"/api/v1/auth/me", "/api/v1/dashboard"}));
  EXPECT_TRUE(shows("Dilnoza Karimova"));
  EXPECT_TRUE(shows("Profil holati: Tasdiqlangan"));
  EXPECT_TRUE(shows("Diplom nusxasi o'qilmaydi"));  // shown whatever the status
  EXPECT_TRUE(shows("4"));
  EXPECT_TRUE(shows("73"));  // 72.5, half away from zero
  EXPECT_TRUE(shows("#3"));
  EXPECT_TRUE(shows("So'nggi 7 kun faolligi"));
  // Contest tiles: start time, else the status label, else nothing.
  EXPECT_TRUE(shows("22.12.2026 10:00"));
  EXPECT_TRUE(shows("Faol"));
  EXPECT_TRUE(shows("Ariza kutilmoqda"));
  EXPECT_TRUE(shows("Ariza berilmagan"));
  // Result tiles: grade, label and rounded percentage; without a grade a dash and "Natija".
  EXPECT_TRUE(shows("A'lo"));
  EXPECT_TRUE(shows("87%"));
  EXPECT_TRUE(shows("Natija"));
  EXPECT_TRUE(shows("40%"));
  EXPECT_TRUE(shows("\u2014"));
}

TEST_F(DashboardTest, FiguresAndEmptySections) {
  struct Case {
    Json stats;
    std::string avg, rank;
  };
  for (const Case& c : {Case{Json{{"avg_score", 72.4}}, "72", "\u2014"},
                        Case{Json{{"avg_score", 72.5}, {"rank", 3}}, "73", "#3"},
                        Case{Json::object(), "0", "\u2014"}}) {
    script(0, Json{{"profileStatus", "pending"}, {"stats", c.stats}});
    open();
    EXPECT_TRUE(shows(c.avg)) << c.avg;
    EXPECT_TRUE(shows(c.rank)) << c.rank;
    EXPECT_TRUE(shows("Profil holati: Tekshiruvda"));
    // Empty lists hide their sections with their headers, and the chart.
    EXPECT_FALSE(shows("Yaqin tanlovlar"));
    EXPECT_FALSE(shows("So'nggi natijalar"));
    EXPECT_FALSE(shows("So'nggi 7 kun faolligi"));
    h.navigator().pop();
  }
}

TEST_F(DashboardTest, UnreadableAnswerShowsTheErrorViewAndRetries) {
  script(0, Json{{"stats", Json::array()}});
  open();
  EXPECT_TRUE(shows("Ma'lumotni yuklab bo'lmadi"));
  EXPECT_TRUE(shows("Xatolik yuz berdi"));
  EXPECT_FALSE(shows("Assalomu alaykum,"));
  script(0, dashboardJson());
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return shows("Assalomu alaykum,"); }));
  EXPECT_EQ(h.server.requests().size(), 4u);
}

TEST_F(DashboardTest, BadgeShowsCountsUpToNine) {
  struct Case {
    int64_t unread;
    std::optional<std::string> badge;
  };
  for (const Case& c : {Case{0, std::nullopt}, Case{1, "1"}, Case{9, "9"}, Case{10, "9+"}, Case{250, "9+"}}) {
    script(c.unread, Json::object());
    open();
    EXPECT_EQ(page->badgeText(), c.badge) << c.unread;
    h.navigator().pop();
  }
}

TEST_F(DashboardTest, RefreshSetsTheBadgeAndALoadResetsIt) {
  script(2, Json::object());
  open();
  EXPECT_EQ(page->badgeText(), "2");
  h.server.on("GET", "/api/v1/notifications/unread-count",
              std::vector<ScriptedResponse>{ScriptedResponse::json(200, Json{{"unread_count", 12}}),
                                            ScriptedResponse::json(500, Json{{"message", "x"}})});
  detach(page->_refreshUnread());
  ASSERT_TRUE(h.until([&] { return page->badgeText() == std::optional<std::string>("9+"); }));
  // A failed refresh is silent and keeps the badge.
  auto refresh = page->_refreshUnread();
  ASSERT_TRUE(h.until([&] { return refresh.done(); }));
  EXPECT_EQ(page->badgeText(), "9+");
  EXPECT_EQ(h.message(), "");
  // A new load sets it back to the user's count.
  press(*findIcon(*page, "notifications_none"));  // opens the feed; returning does not reload
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Bildirishnomalar"; }));
  h.navigator().pop();
  settle();
  EXPECT_EQ(page->badgeText(), "9+");
  script(5, Json::object());
  pressKey(h.window(), GDK_KEY_F5);
  ASSERT_TRUE(h.until([&] { return page->badgeText() == std::optional<std::string>("5"); }));
}

TEST_F(DashboardTest, PeriodicRefreshRunsWhileTheShellLivesAndStopsWithIt) {
  const unsigned saved = DashboardPage::unreadRefreshMs();
  DashboardPage::setUnreadRefreshMs(20);
  script(1, Json::object());
  h.server.on("GET", "/api/v1/notifications/unread-count", ScriptedResponse::json(200, Json{{"unread_count", 6}}));
  auto countTicks = [&] {
    size_t n = 0;
    for (const auto& r : h.server.requests()) n += r.path == "/api/v1/notifications/unread-count";
    return n;
  };
  auto* shell = new HomeShell(h.repository, h.services);
  (void)h.navigator().clearAndPush(shell);
  auto* dash = dynamic_cast<DashboardPage*>(shell->page(0));
  ASSERT_NE(dash, nullptr);
  EXPECT_TRUE(dash->unreadRefreshRunning());
  shell->select(1);  // still refreshed while another tab is shown
  ASSERT_TRUE(h.until([&] { return countTicks() >= 2; }));
  ASSERT_TRUE(h.until([&] { return dash->unreadCount() == 6; }));

  // Signing out clears the stack: the shell goes and its timer with it.
  (void)h.navigator().clearAndPush(new Screen("Kirish"));
  // Requests made before the shell went may still be queued in the client on a
  // busy machine; they land first. A timer still running never lets the count rest.
  size_t after = countTicks();
  for (int i = 0; i < 20; ++i) {
    settle(100);
    const size_t now = countTicks();
    if (now == after) break;
    after = now;
  }
  settle(200);
  EXPECT_EQ(countTicks(), after);
  DashboardPage::setUnreadRefreshMs(saved);
}

TEST_F(DashboardTest, TilesOpenTheirScreens) {
  script(0, dashboardJson());
  open();
  press(*findText(*page, "A'lo"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Natija"; }));
  h.navigator().pop();
  settle();
  auto headerAction = [&](const std::string& section) {
    auto* header = findText(*page, section)->get_parent();
    return findButton(*header, "Barchasi");
  };
  press(*headerAction("Yaqin tanlovlar"));
  EXPECT_EQ(h.stackRoutes().back(), "/contests");
  h.navigator().pop();
  settle();
  press(*headerAction("So'nggi natijalar"));
  EXPECT_EQ(h.stackRoutes().back(), "/results");
  h.navigator().pop();
  settle();
  press(*findIcon(*page, "smart_toy"));
  EXPECT_EQ(h.stackRoutes().back(), "/ai");
  h.navigator().pop();
  settle();
  // The dashboard was not loaded again.
  size_t loads = 0;
  for (const auto& r : h.server.requests()) loads += r.path == "/api/v1/dashboard";
  EXPECT_EQ(loads, 1u);
}

TEST_F(DashboardTest, AnswerAfterThePageWentChangesNothing) {
  h.server.on("GET", "/api/v1/auth/me", ScriptedResponse::json(200, userJson(1), 150));
  h.server.on("GET", "/api/v1/dashboard", ScriptedResponse::json(200, Json::object()));
  page = h.open(new DashboardPage({h.repository, h.repository, h.repository, h.repository, h.services.config}));
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return h.server.count("GET", "/api/v1/auth/me") == 1 && h.server.openRequests() == 0; }));
  settle(100);
  EXPECT_EQ(h.navigator().depth(), 1u);
  // Nothing more is asked for a page that has gone: its repository may have
  // gone too (a call into it then aborted a whole run of the view tests).
  EXPECT_EQ(h.server.count("GET", "/api/v1/dashboard"), 0u);
}

TEST(DashboardFormat, ActivityBarHeights) {
  auto points = [](std::vector<int64_t> tests) {
    std::vector<ActivityPoint> out;
    for (auto t : tests) out.push_back({"d", t});
    return out;
  };
  EXPECT_EQ(activityBarHeights(points({1, 4})), (std::vector<double>{15.5, 62}));
  EXPECT_EQ(activityBarHeights(points({0, 0, 0})), (std::vector<double>{4, 4, 4}));
  EXPECT_EQ(activityBarHeights(points({1, 100})), (std::vector<double>{4, 62}));  // never under 4
  EXPECT_TRUE(activityBarHeights({}).empty());
}

}  // namespace
}  // namespace vm::test
