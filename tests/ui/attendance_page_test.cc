// The attendance tab: today's card, check-in and check-out, recent days and
// the way to face setup.

#include <gtest/gtest.h>

#include "app/routes.h"
#include "features/attendance/attendance_format.h"
#include "features/attendance/attendance_page.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/attendance/today_card.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Builds one day as the attendance service sends it; an absent check-in, check-out or hours
// becomes an explicit JSON null, not a missing key.
Json day(const std::string& date, std::optional<std::string> in, std::optional<std::string> out,
         const std::string& status = "present", std::optional<double> hours = std::nullopt) {
  auto opt = [](const auto& v) { return v ? Json(*v) : Json(nullptr); };
  return Json{{"date", date},         {"day_name", "Dushanba"}, {"check_in_at", opt(in)},
              {"check_out_at", opt(out)}, {"status", status},   {"status_label", "O'z vaqtida"},
              {"worked_hours", opt(hours)}};
}

// Gives n present days dated 1.11.2026 to n.11.2026, each 08:50 to 18:00 with 9.2 hours, so every
// row's text is predictable.
Json history(int days) {
  Json h = Json::array();
  for (int i = 1; i <= days; ++i) h.push_back(day(std::to_string(i) + ".11.2026", "08:50", "18:00", "present", 9.2));
  return h;
}

struct AttendanceTest : ::testing::Test {
  ScreenHarness h;
  AttendancePage* page = nullptr;

  void SetUp() override {
    // The app's own routes are installed so that pages the attendance tab opens, such as face
    // setup and the history, resolve as in the app.
    auto routes = appRoutes(h.repository, h.services);
    routes["/test-root"] = [] { return new Screen("Test"); };
    h.navigator().setRoutes(routes);
  }
  // Scripts the single GET that loads the whole tab; each case passes only the keys it cares
  // about.
  void script(Json answer) { h.server.on("GET", "/api/v1/attendance", ScriptedResponse::json(200, answer)); }
  void open() {
    page = h.open(new AttendancePage(h.repository));
    // Waits for either the today card or the error view's retry text, so tests of both outcomes
    // can use it.
    ASSERT_TRUE(h.until([&] { return page->todayCard() || findText(*page, "Qayta urinish"); }));
  }
  bool shows(const std::string& text) { return findText(*page, text) != nullptr; }
  BusyButton& button() { return page->todayCard()->button(); }
  // Counts only loads of the tab, not the check-in and check-out posts, to tell whether the page
  // was fetched again.
  size_t loads() {
    size_t n = 0;
    for (const auto& r : h.server.requests()) n += r.method == "GET" && r.path == "/api/v1/attendance";
    return n;
  }
};

// Each case scripts a fresh answer, opens a new page and pops it at the end. The face case uses a
// finished day, yet the button asks for face setup and stays enabled, so a required but
// unregistered face outranks the finished state; once the face is registered the usual start
// button returns.
TEST_F(AttendanceTest, CardFollowsTodaysRecord) {
  struct Case {
    const char* name;
    Json today;
    Json settings;
    Json face;
    std::vector<std::string> texts;
    std::string button;
    std::string icon;
    bool enabled;
  };
  const Json none = nullptr;
  const Json faceOn = {{"require_face_verification", true}};
  const std::vector<Case> cases = {
      {"no record", none, none, none, {"Bugun", "--:--", "\u2014"}, "Ishni boshlash", "fingerprint", true},
      {"checked in", day("15.12.2026", "08:52", std::nullopt), none, none, {"Dushanba, 15.12.2026", "08:52", "--:--"},
       "Ishni tugatish", "fingerprint", true},
      {"finished", day("15.12.2026", "08:52", "18:03"), none, none, {"18:03", "O'z vaqtida"}, "Bugun yakunlandi",
       "check_circle", false},
      {"face needed", day("15.12.2026", "08:52", "18:03"), faceOn, Json{{"registered", false}},
       {"Face ID sozlanmagan"}, "Face ID sozlash", "face_retouching_natural", true},
      {"face registered", none, faceOn, Json{{"registered", true}}, {"Face ID faol"}, "Ishni boshlash", "fingerprint",
       true},
  };
  for (const Case& c : cases) {
    script(Json{{"today", c.today}, {"settings", c.settings}, {"face_id", c.face}});
    open();
    for (const auto& t : c.texts) EXPECT_TRUE(shows(t)) << c.name << ": " << t;
    EXPECT_EQ(button().text(), c.button) << c.name;
    EXPECT_EQ(button().iconName(), c.icon) << c.name;
    EXPECT_EQ(button().get_sensitive(), c.enabled) << c.name;
    h.navigator().pop();
  }
}

TEST_F(AttendanceTest, CheckInThenCheckOutReplaceTheCardOnly) {
  script(Json{{"today", nullptr}, {"history", history(3)}});
  h.server.on("POST", "/api/v1/attendance/check-in",
              ScriptedResponse::json(200, Json{{"today", day("15.12.2026", "08:52", std::nullopt)}}, 100));
  h.server.on("POST", "/api/v1/attendance/check-out",
              ScriptedResponse::json(200, Json{{"today", day("15.12.2026", "08:52", "18:03")}}));
  open();
  press(button());
  EXPECT_TRUE(button().busy());
  EXPECT_FALSE(button().get_sensitive());
  ASSERT_TRUE(h.until([&] { return button().text() == "Ishni tugatish"; }));
  EXPECT_FALSE(button().busy());
  EXPECT_TRUE(shows("08:52"));
  press(button());
  ASSERT_TRUE(h.until([&] { return button().text() == "Bugun yakunlandi"; }));
  EXPECT_TRUE(shows("18:03"));
  // The check-out, the last request sent, carries no body.
  EXPECT_TRUE(h.server.last().body.empty());
  EXPECT_EQ(h.message(), "");  // nothing said on success
  // Only the card takes the answer of a post; the tab's GET ran once, at opening.
  EXPECT_EQ(loads(), 1u);      // the rest of the page stays as loaded
}

// On a 422 the first message under errors is shown rather than the top-level message, and the card
// stays as before the press, with the button usable again.
TEST_F(AttendanceTest, RefusedCheckInShowsTheFirstErrorAndKeepsTheCard) {
  script(Json{{"today", nullptr}});
  h.server.on("POST", "/api/v1/attendance/check-in",
              ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                               {"errors", {{"check_in", {"Bugun allaqachon qayd etilgan."}}}}}));
  open();
  press(button());
  ASSERT_TRUE(h.until([&] { return h.message() == "Bugun allaqachon qayd etilgan."; }));
  EXPECT_FALSE(button().busy());
  EXPECT_TRUE(button().get_sensitive());
  EXPECT_EQ(button().text(), "Ishni boshlash");
}

TEST_F(AttendanceTest, RecentDaysAreTheFirstFive) {
  // With 3 days every row shows; with 30 only the first five, 1 to 5, do. Each row is the date, a
  // middle dot and the hours with one decimal.
  for (int days : {3, 30}) {
    script(Json{{"history", history(days)}});
    open();
    EXPECT_TRUE(shows("So'nggi kunlar"));
    int rows = 0;
    for (int i = 1; i <= days; ++i) rows += shows(std::to_string(i) + ".11.2026 \u00B7 9.2 soat");
    EXPECT_EQ(rows, std::min(days, 5)) << days;
    h.navigator().pop();
  }
}

TEST_F(AttendanceTest, UnreadableAnswerShowsTheErrorView) {
  // month_stats sent as an array instead of an object makes the whole answer unreadable, and the
  // tab shows its error view.
  script(Json{{"month_stats", Json::array()}});
  open();
  EXPECT_TRUE(shows("Ma'lumotni yuklab bo'lmadi"));
  EXPECT_TRUE(shows("Xatolik yuz berdi"));
}

// Leaving face setup with Escape returns to the same page without a second load, and the button
// still asks for setup; pressing the face status pill opens the same setup page.
TEST_F(AttendanceTest, FaceSetupOpensFromButtonAndPillAndBackDoesNotReload) {
  script(Json{{"settings", {{"require_face_verification", true}}}, {"face_id", {{"registered", false}}}});
  open();
  press(button());
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Face ID sozlash"; }));
  pressKey(h.window(), GDK_KEY_Escape);
  ASSERT_TRUE(h.until([&] { return h.navigator().top() == page; }));
  settle();
  EXPECT_EQ(loads(), 1u);
  EXPECT_EQ(button().text(), "Face ID sozlash");
  press(*findText(*page, "Face ID sozlanmagan"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Face ID sozlash"; }));
}

TEST_F(AttendanceTest, HistoryActionOpensTheHistory) {
  script(Json{{"history", history(2)}});
  open();
  press(*findIcon(*page, "history"));
  // Pressing the history icon must push the history route onto the navigator's stack.
  EXPECT_EQ(h.stackRoutes().back(), "/attendance-history");
}

// Rounding works on the double's exact binary value, ties going away from zero: 7.25, 8.75 and
// -7.25 are exact ties and round outward, 0.05 is stored just above and becomes 0.1, 9.95 is
// stored just below and becomes 9.9, and 0.04 becomes 0.0.
TEST(AttendanceFormat, OneDecimalTiesAwayFromZeroOnTheExactValue) {
  struct Case {
    double x;
    const char* text;
  };
  for (const Case& c : {Case{7.25, "7.3"}, Case{8, "8.0"}, Case{8.75, "8.8"}, Case{0.15, "0.1"},  // 0.1499...
                        Case{0.05, "0.1"}, Case{9.95, "9.9"}, Case{12, "12.0"}, Case{0, "0.0"}, Case{0.04, "0.0"},
                        Case{-7.25, "-7.3"}}) {
    EXPECT_EQ(oneDecimal(c.x), c.text) << c.x;
  }
}

// The detail line is the date alone when hours are absent or zero; otherwise it adds a middle dot
// and the hours with one decimal, 7.25 becoming 7.3 soat. Short names keep the first three
// characters, and shorter names stay whole.
TEST(AttendanceFormat, DayLinesAndShortNames) {
  AttendanceDay d;
  d.date = "15.12.2026";
  EXPECT_EQ(dayDetailLine(d), "15.12.2026");
  d.workedHours = 0;
  EXPECT_EQ(dayDetailLine(d), "15.12.2026");
  d.workedHours = 7.25;
  EXPECT_EQ(dayDetailLine(d), "15.12.2026 \u00B7 7.3 soat");
  EXPECT_EQ(shortDayName("Seshanba"), "Ses");
  EXPECT_EQ(shortDayName("Ju"), "Ju");
  EXPECT_EQ(shortDayName("O\u2018zbek"), "O\u2018z");  // characters, not bytes
}

}  // namespace
}  // namespace vm::test
