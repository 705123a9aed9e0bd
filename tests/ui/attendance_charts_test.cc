// The weekly hours and month distribution charts, the history page and the
// face setup page.

#include <gtest/gtest.h>

#include "features/attendance/attendance_history_page.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/attendance/month_distribution_chart.h"
#include "features/attendance/weekly_hours_chart.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Builds a chart day with only name, hours and status set; every other field keeps its default,
// and the hours may be absent for a day with no record.
AttendanceDay day(const std::string& name, std::optional<double> hours,
                  AttendanceStatus status = AttendanceStatus::present) {
  AttendanceDay d;
  d.dayName = name;
  d.workedHours = hours;
  d.status = status;
  return d;
}

// The average divides only by the days with positive hours: zero and absent days count neither in
// the sum nor in the divisor, so 8.75 shows as 8.8. With no worked day, the empty list included,
// the text is 0.0 and no division by zero happens.
TEST(WeeklyHoursChart, AverageOverWorkedDaysOnly) {
  struct Case {
    std::vector<std::optional<double>> hours;
    const char* text;
  };
  for (const Case& c : {Case{{8, 0, std::nullopt, 9.5}, "O'rtacha 8.8 s"},  // (8 + 9.5) / 2 = 8.75
                        Case{{0, std::nullopt}, "O'rtacha 0.0 s"},
                        Case{{}, "O'rtacha 0.0 s"}}) {
    std::vector<AttendanceDay> days;
    for (auto h : c.hours) days.push_back(day("Dushanba", h));
    // The 10 passed here is the same number the bar tests below use as the full scale.
    WeeklyHoursChart chart(days, 10);
    EXPECT_EQ(chart.averageText(), c.text);
  }
}

// Twenty days all become bars, so no seven-day limit applies. The input runs Kun0 to Kun19 and the
// chart reverses it, so the last day passed is the first bar.
TEST(WeeklyHoursChart, EveryDayIsABarOldestFirst) {
  std::vector<AttendanceDay> days;
  for (int i = 0; i < 20; ++i) days.push_back(day("Kun" + std::to_string(i), 8));
  WeeklyHoursChart chart(days, 10);
  ASSERT_EQ(chart.bars().size(), 20u);
  EXPECT_EQ(chart.bars().front().dayName, "Kun19");
  EXPECT_EQ(chart.bars().back().dayName, "Kun0");
}

// Height is hours times progress over the scale of 10, times the full height of 118, capped at the
// top and raised to at least 4. So 5 h gives 5/10 × 118 = 59, half way through 2.5/10 × 118 =
// 29.5, and 0.1 h gives 1.18, raised to 4. The label counts up the same product; the dash belongs
// to a zero-hour day, while 8 h at progress 0 shows 0.0, so the dash follows the hours and not the
// animated value.
TEST(WeeklyHoursChart, BarHeightsAndLabels) {
  struct Case {
    double hours, progress, height;
    const char* label;
  };
  for (const Case& c : {Case{12, 1, 118, "12.0"},   // over the full scale: full height
                        Case{10, 1, 118, "10.0"},
                        Case{5, 1, 59, "5.0"},
                        Case{5, 0.5, 29.5, "2.5"},  // counting up with the animation
                        Case{0.1, 1, 4, "0.1"},     // the minimum height, still coloured
                        Case{0, 1, 4, "\u2014"},
                        Case{8, 0, 4, "0.0"}}) {
    // EXPECT_DOUBLE_EQ allows a few units of rounding error, which scaled heights such as 29.5 may
    // carry.
    EXPECT_DOUBLE_EQ(attendance::Bar::height(c.hours, 10, c.progress), c.height) << c.hours << " at " << c.progress;
    EXPECT_EQ(attendance::Bar::valueLabel(c.hours, c.progress), c.label) << c.hours << " at " << c.progress;
  }
}

// The value label of a tall bar stands above it; a label reaching the top
// edge of the drawing is cut off there.
TEST(WeeklyHoursChart, ValueLabelsOfTallBarsAreDrawnWhole) {
  auto* chart = new WeeklyHoursChart({day("Dushanba", 12), day("Seshanba", 9.7), day("Chorshanba", 5)}, 10);
  TestWindow w(chart);
  // Waits for the grow animation to end so the bars stand at full height, then lets pending layout
  // and redraws run before anything is measured.
  ASSERT_TRUE(pumpFor([&] { return chart->progress() >= 1.0; }));
  settle();
  Gtk::Widget& drawing = chart->drawing();
  // The drawing is exactly headroom plus bar area tall, so the 12 h bar, capped at the full area,
  // leaves only the headroom for its label.
  EXPECT_EQ(drawing.get_allocated_height(), int(attendance::Bar::kHeadroom + attendance::Bar::kArea));
  const int width = drawing.get_allocated_width();
  // The offscreen ARGB32 surface starts fully transparent, so any non-zero alpha after drawing is
  // ink.
  auto surface = Cairo::ImageSurface::create(Cairo::FORMAT_ARGB32, width, drawing.get_allocated_height());
  gtk_widget_draw(drawing.gobj(), Cairo::Context::create(surface)->cobj());
  // Flushing makes Cairo finish drawing before the pixel bytes are read directly.
  surface->flush();
  int inkOnTopRow = 0;
  // Row 0 starts at byte 0, so the stride plays no part; byte 3 of each 4-byte native-endian pixel
  // is alpha on a little-endian machine.
  for (int x = 0; x < width; ++x) inkOnTopRow += surface->get_data()[x * 4 + 3] != 0;
  EXPECT_EQ(inkOnTopRow, 0);
}

TEST(WeeklyHoursChart, GrowsOnceWhenShown) {
  auto* chart = new WeeklyHoursChart({day("Dushanba", 8)}, 10);
  TestWindow w(chart);
  EXPECT_TRUE(pumpFor([&] { return chart->progress() >= 1.0; }));
  // Having reached full progress, the chart stops animating instead of starting again.
  EXPECT_FALSE(chart->animating());
}

TEST(MonthDistributionChart, KeepsCountedStatusesInOrder) {
  MonthStats m;
  // The comma operator sets the three counts in one statement; every other count keeps its
  // default.
  m.present = 18, m.late = 2, m.absent = 1;
  auto* chart = new MonthDistributionChart(m);
  TestWindow w(chart);
  // The total sums the counts, 18 + 2 + 1 = 21, which the header shows as 21 kun; each legend line
  // is a status name, a middle dot and its count, in the kept order.
  EXPECT_EQ(chart->total(), 21);
  ASSERT_EQ(chart->kept().size(), 3u);
  EXPECT_EQ(chart->kept()[0].first, AttendanceStatus::present);
  EXPECT_EQ(chart->kept()[1].first, AttendanceStatus::late);
  EXPECT_EQ(chart->kept()[2].first, AttendanceStatus::absent);
  const std::vector<std::string> legend{"Keldi \u00B7 18", "Kechikdi \u00B7 2", "Kelmadi \u00B7 1"};
  EXPECT_EQ(chart->legend(), legend);
  EXPECT_NE(findText(*chart, "21 kun"), nullptr);
  for (const auto& item : legend) EXPECT_NE(findText(*chart, item), nullptr) << item;
}

// With every count zero the header still reads 0 kun, but no status is kept, so no legend line
// appears, not even Keldi · 0.
TEST(MonthDistributionChart, ZeroTotalShowsOnlyTheHeader) {
  auto* chart = new MonthDistributionChart(MonthStats{});
  TestWindow w(chart);
  EXPECT_EQ(chart->total(), 0);
  EXPECT_NE(findText(*chart, "0 kun"), nullptr);
  EXPECT_EQ(findText(*chart, "Keldi \u00B7 0"), nullptr);
  EXPECT_TRUE(chart->legend().empty());
}

struct HistoryTest : ::testing::Test {
  ScreenHarness h;
  // Builds n late records dated 1.11.2026 up to n.11.2026, so row i can be found by its date text.
  Json days(int n) {
    Json out = Json::array();
    for (int i = 1; i <= n; ++i)
      out.push_back({{"date", std::to_string(i) + ".11.2026"}, {"day_name", "Juma"}, {"status", "late"},
                     {"status_label", "Kechikdi"}});
    return out;
  }
};

TEST_F(HistoryTest, ListsEveryDayOrTheEmptyState) {
  // Both rounds share one harness: 20 checks that the history lists every record with no limit, 0
  // checks the empty state.
  for (int n : {20, 0}) {
    h.server.on("GET", "/api/v1/attendance", ScriptedResponse::json(200, Json{{"history", days(n)}}));
    auto* page = h.open(new AttendanceHistoryPage(h.repository));
    // Waits for the title, for the request to have gone out and for either the first row or the
    // empty text, so rows are not counted before the answer is shown.
    ASSERT_TRUE(h.until([&] { return findText(*page, "Davomat tarixi") && !h.server.requests().empty() &&
                                     (findText(*page, "1.11.2026") || findText(*page, "Tarix bo'sh")); }));
    int rows = 0;
    for (int i = 1; i <= n; ++i) rows += findText(*page, std::to_string(i) + ".11.2026") != nullptr;
    EXPECT_EQ(rows, n);
    EXPECT_EQ(findText(*page, "Tarix bo'sh") != nullptr, n == 0);
    // Closing the page and clearing the recorded requests makes the next round's wait depend on
    // its own request.
    h.navigator().pop();
    h.server.clearRequests();
  }
}

TEST_F(HistoryTest, FailureShowsTheErrorViewWithRetry) {
  // The two scripted answers are used in turn: the 500 brings up the error view, and the retry
  // gets the 200 with one day.
  h.server.on("GET", "/api/v1/attendance",
              std::vector<ScriptedResponse>{ScriptedResponse::json(500, Json{{"message", "Server xatosi"}}),
                                            ScriptedResponse::json(200, Json{{"history", days(1)}})});
  auto* page = h.open(new AttendanceHistoryPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Qayta urinish") != nullptr; }));
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "1.11.2026") != nullptr; }));
}

// Each press opens the same explaining dialog instead of a scan, and the round checks that closing
// it returns the page to its idle state.
TEST(FaceIdSetup, RegisteringExplainsTheMissingScannerInADialog) {
  ScreenHarness h;
  auto* page = h.open(new FaceIdSetupPage(h.repository));
  for (int round = 0; round < 2; ++round) {  // the same result every time
    press(page->button());
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Kamera skaneri kerak") != nullptr; }));
    EXPECT_NE(findText(h.frame(),
                       "Face ID ni ro'yxatga olish uchun kamera orqali yuz skaneri kerak (128 o'lchovli iz + kadr). "
                       "Bu mobil ilovada mavjud."),
              nullptr);
    press(*findButton(h.frame(), "Tushunarli"));
    ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Kamera skaneri kerak") == nullptr; }));
    // After the dialog closes the page is idle again, so the second round starts from the same
    // state as the first.
    EXPECT_FALSE(page->scanning());
    EXPECT_TRUE(page->button().get_sensitive());
    EXPECT_EQ(page->button().text(), "Ro'yxatdan o'tkazish");
  }
  EXPECT_TRUE(h.server.requests().empty());  // nothing is sent
  EXPECT_EQ(h.navigator().top(), page);
}

}  // namespace
}  // namespace vm::test
