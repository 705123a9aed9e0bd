// The results list, a result's detail, the objection flow and the AI sheet.

#include <gtest/gtest.h>

#include "features/results/ai_analysis_sheet.h"
#include "features/results/result_detail_page.h"
#include "features/results/result_widgets.h"
#include "features/results/results_page.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// These are the list route and the routes for session 37: its detail, objection and AI analysis.
const char* kResults = "/api/v1/results";
const char* kDetail = "/api/v1/results/37";
const char* kObjection = "/api/v1/results/37/objection";
const char* kAnalyze = "/api/v1/results/37/ai-analyze";

// Builds a detail answer for session 37. It holds two indicator scores, one of them above 100, and
// two oral answers, the second with no max_score and empty feedback. It also holds a benchmark
// with the given participant count and the given objection.
Json detail(Json objection = nullptr, int participants = 58) {
  return Json{{"session",
               {{"id", 37},
                {"finished_at", "2026-10-30 10:15"},
                {"percentage", 81.5},
                {"grade", "B"},
                {"grade_label", "Yaxshi"},
                {"answers_count", 20},
                {"interview_score", 74.5},
                {"camera_violations", 1}}},
              {"indicatorScores",
               {{{"indicator", "Strategik fikrlash"}, {"percentage", 85}},
                {{"indicator", "Bonus"}, {"percentage", 130}}}},
              {"oralAnswers",
               {{{"question_text", "Jamoani qanday boshqarasiz?"}, {"score", 8.5}, {"max_score", 10},
                 {"content_feedback", "Aniq javob"}},
                {{"question_text", "Ikkinchi savol"}, {"score", 7}, {"content_feedback", ""}}}},
              {"benchmark", {{"participants", participants}, {"percentile", 62}, {"average", 76.5}}},
              {"objection", objection}};
}

// Types into the dialog's text area and presses one of its buttons.
void answerDialog(ScreenHarness& h, const std::string& text, const std::string& button) {
  // The frame must hold exactly one text view, which is the open dialog's. If not, the ASSERT
  // leaves only this helper, and no button is pressed.
  auto views = findAll(h.frame(), [](Gtk::Widget& w) { return dynamic_cast<Gtk::TextView*>(&w) != nullptr; });
  ASSERT_EQ(views.size(), 1u);
  static_cast<Gtk::TextView*>(views[0])->get_buffer()->set_text(text);
  press(*findButton(h.frame(), button));
}

struct ResultsPageTest : ::testing::Test {
  ScreenHarness h;
};

TEST_F(ResultsPageTest, CardsShowGradePercentageAndCounts) {
  // The first card has every field. The second has only id and answers_count, so it must show the
  // fallback title, a dash and "0/15 to'g'ri".
  h.server.on("GET", kResults,
              ScriptedResponse::json(200, {{"data",
                                            {{{"id", 37}, {"grade", "B"}, {"percentage", 81.5}, {"grade_label", "Yaxshi"},
                                              {"finished_at", "2026-10-30 10:15"}, {"answers_count", 20}},
                                             {{"id", 8}, {"answers_count", 15}}}}}));
  auto* page = h.open(new ResultsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Yaxshi") != nullptr; }));
  // 81.5 rounds to "82%". A missing correct count shows as 0 in "0/20".
  for (const char* text : {"B", "82%", "2026-10-30 10:15 \u00B7 0/20 to'g'ri", "Natija", "\u2014", "0/15 to'g'ri"})
    EXPECT_TRUE(findText(*page, text)) << text;

  h.server.on("GET", kDetail, ScriptedResponse::json(200, detail()));
  // Pressing a card opens the detail page for that card's id.
  press(*findText(*page, "Yaxshi"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<ResultDetailPage*>(h.navigator().top()) != nullptr; }));
  EXPECT_EQ(static_cast<ResultDetailPage*>(h.navigator().top())->sessionId(), 37);
}

TEST_F(ResultsPageTest, EmptyListAndFailureWithRetry) {
  // The responses are served one after another: 500 for the first GET and an empty list for the
  // retry.
  h.server.on("GET", kResults, std::vector<ScriptedResponse>{
                                   ScriptedResponse::json(500, {{"message", "Server xatosi"}}),
                                   ScriptedResponse::json(200, Json::array())});
  auto* page = h.open(new ResultsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Qayta urinish") != nullptr; }));
  EXPECT_TRUE(findText(*page, "Server xatosi"));
  // The retry sends a second GET, whose empty answer brings up the empty view with its hint.
  press(*findText(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Natijalar yo'q") != nullptr; }));
  EXPECT_TRUE(findText(*page, "Test topshirganingizdan so'ng natijalar paydo bo'ladi."));
}

struct ResultDetailTest : ::testing::Test {
  ScreenHarness h;
  ResultDetailPage* page = nullptr;

  // Waiting for the indicator heading means the detail has loaded. The ASSERT inside this helper
  // only ends the helper, not the test.
  void open(Json answer) {
    h.server.on("GET", kDetail, ScriptedResponse::json(200, std::move(answer)));
    page = h.open(new ResultDetailPage(h.repository, 37));
    ASSERT_TRUE(h.until([&] { return findText(*page, "Kompetensiyalar bo'yicha") != nullptr; }));
  }
};

TEST_F(ResultDetailTest, ShowsEveryPart) {
  open(detail());
  // 81.5 gives "82%", percentile 62 gives "62%", average 76.5 gives "77", interview 74.5 gives
  // "75", and the oral score 8.5 out of 10 gives "9/10". "1" is the camera violation count.
  for (const char* text : {"82%", "B \u00B7 Yaxshi", "2026-10-30 10:15", "62%", "Nomzodlardan yuqori", "77", "58",
                           "0/20", "75", "1", "Kamera buzilishi", "Strategik fikrlash", "85%", "130%",
                           "Og'zaki javoblar", "Og'zaki savol", "9/10", "Aniq javob", "Ikkinchi savol",
                           "AI tahlili va rivojlanish rejasi", "Natijaga e'tiroz bildirish"})
    EXPECT_TRUE(findText(*page, text)) << text;
  // A score without its maximum is not shown; an empty feedback gets no box.
  EXPECT_FALSE(findText(*page, "7/"));
  // There is one bar for each indicator score.
  auto bars = findAll(*page, [](Gtk::Widget& w) { return dynamic_cast<results::LevelBar*>(&w) != nullptr; });
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_DOUBLE_EQ(static_cast<results::LevelBar*>(bars[1])->fill(), 1.0);  // 130 % holds a full bar
}

TEST_F(ResultDetailTest, NoParticipantsHidesTheBenchmarkNoOralHidesItsHeading) {
  // A participant count of 0 hides the benchmark, and an empty oral list hides its heading. The
  // correct-answer row stays.
  Json answer = detail(nullptr, 0);
  answer["oralAnswers"] = Json::array();
  answer["indicatorScores"] = Json::array();
  open(answer);
  EXPECT_FALSE(findText(*page, "Nomzodlardan yuqori"));
  EXPECT_FALSE(findText(*page, "Og'zaki javoblar"));
  EXPECT_TRUE(findText(*page, "To'g'ri javob"));
}

TEST_F(ResultDetailTest, ObjectionShapesDecideBadgeOrButton) {
  struct Case {
    Json objection;
    bool badge;
  };
  // Only an object carrying a status gives the badge. An object without a status, or a bare
  // string, shows the objection button instead.
  for (const Case& c : {Case{{{"status", "pending"}}, true}, Case{{{"message", "x"}}, false}, Case{"pending", false}}) {
    open(detail(c.objection));
    EXPECT_EQ(findText(*page, "E'tiroz yuborilgan \u2014 holat: pending") != nullptr, c.badge) << c.objection;
    EXPECT_EQ(findButton(*page, "Natijaga e'tiroz bildirish") == nullptr, c.badge) << c.objection;
    // The page is popped and the loop settles, so each case gets a fresh page.
    h.navigator().pop();
    settle();
  }
}

TEST_F(ResultDetailTest, ShortObjectionIsRefusedWithoutSending) {
  open(detail());
  press(*findButton(*page, "Natijaga e'tiroz bildirish"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Natijaga e'tiroz") != nullptr; }));
  // The surrounding spaces are trimmed before counting, so nine characters stay under the
  // ten-character minimum.
  answerDialog(h, "   to'qqizta   ", "Yuborish");  // nine letters
  ASSERT_TRUE(h.until([&] { return h.message() == "Kamida 10 belgi kiriting"; }));
  settle(100);
  // The refusal happens before sending: no request ever reaches the objection route.
  for (const auto& r : h.server.requests()) EXPECT_NE(r.path, kObjection);

  // Cancelling sends nothing and says nothing.
  h.frame().messageBar().dismiss();
  press(*findButton(*page, "Natijaga e'tiroz bildirish"));
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Bekor qilish") != nullptr; }));
  answerDialog(h, "Bu yetarlicha uzun matn", "Bekor qilish");
  settle(200);
  EXPECT_EQ(h.message(), "");
  for (const auto& r : h.server.requests()) EXPECT_NE(r.path, kObjection);
}

TEST_F(ResultDetailTest, SentObjectionTurnsIntoTheBadge) {
  open(detail());
  h.server.on("POST", kObjection, ScriptedResponse::json(200, {{"message", "ok"}}));
  // After the POST, the reload returns a pending objection, so the badge takes the button's place.
  h.server.on("GET", kDetail, ScriptedResponse::json(200, detail({{"status", "pending"}})));
  press(*findButton(*page, "Natijaga e'tiroz bildirish"));
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Yuborish") != nullptr; }));
  answerDialog(h, "  12-savol noto'g'ri baholangan  ", "Yuborish");
  ASSERT_TRUE(h.until([&] { return findText(*page, "E'tiroz yuborilgan \u2014 holat: pending") != nullptr; }));
  EXPECT_EQ(h.message(), "E'tirozingiz yuborildi");
  EXPECT_FALSE(findButton(*page, "Natijaga e'tiroz bildirish"));
  bool sent = false;
  for (const auto& r : h.server.requests())
    if (r.path == kObjection) {
      sent = true;
      // The message is sent trimmed of its surrounding spaces.
      EXPECT_EQ(r.bodyJson(), (Json{{"message", "12-savol noto'g'ri baholangan"}}));
    }
  EXPECT_TRUE(sent);
}

TEST_F(ResultDetailTest, RefusedObjectionShowsTheServiceMessage) {
  open(detail());
  // A 422 refusal shows the service's message, and the objection button stays available.
  h.server.on("POST", kObjection, ScriptedResponse::json(422, {{"message", "E'tiroz muddati o'tgan."}}));
  press(*findButton(*page, "Natijaga e'tiroz bildirish"));
  ASSERT_TRUE(h.until([&] { return findButton(h.frame(), "Yuborish") != nullptr; }));
  answerDialog(h, "Savollar noto'g'ri tuzilgan", "Yuborish");
  ASSERT_TRUE(h.until([&] { return h.message() == "E'tiroz muddati o'tgan."; }));
  EXPECT_TRUE(findButton(*page, "Natijaga e'tiroz bildirish"));
}

TEST_F(ResultDetailTest, AnalysisSheetShowsItsSectionsAndEscapeClosesIt) {
  open(detail());
  // The 150 ms delay keeps the loading text on screen long enough to be seen before the answer
  // arrives.
  h.server.on("POST", kAnalyze,
              ScriptedResponse::json(200, {{"strategy", "Reja matni"},
                                           {"strengths", {"Tahlil", 5}},
                                           {"focus_areas", {{{"indicator", "X"}, {"action", "Y"}}, {{"action", "Z"}}}},
                                           {"monthly_plan", Json::array()},
                                           {"resources", {"Kitob"}}},
                                     /*delayMs=*/150));
  press(*findButton(*page, "AI tahlili va rivojlanish rejasi"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "AI tahlil qilmoqda\u2026") != nullptr; }));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "Reja matni") != nullptr; }));
  for (const char* text : {"AI tahlili", "Kuchli tomonlar", "Tahlil", "5", "E'tibor qaratish kerak", "X: Y", ": Z",
                           "Manbalar", "Kitob"})
    EXPECT_TRUE(findText(h.frame(), text)) << text;
  EXPECT_FALSE(findText(h.frame(), "Oylik reja"));
  // The sheet is the frame's only modal, and Escape closes it.
  EXPECT_EQ(h.frame().modalCount(), 1u);
  pressKey(h.window(), GDK_KEY_Escape);
  ASSERT_TRUE(h.until([&] { return h.frame().modalCount() == 0; }));
  EXPECT_EQ(h.navigator().top(), page);  // the page stays, not reloaded

  // Every opening asks again; a failure shows its reason and no retry.
  h.server.on("POST", kAnalyze, ScriptedResponse::json(500, {{"message", "AI xizmati band"}}));
  press(*findButton(*page, "AI tahlili va rivojlanish rejasi"));
  ASSERT_TRUE(h.until([&] { return findText(h.frame(), "AI xizmati band") != nullptr; }));
  EXPECT_FALSE(findButton(h.frame(), "Qayta urinish"));
  int asked = 0;
  for (const auto& r : h.server.requests()) asked += r.path == kAnalyze;
  EXPECT_EQ(asked, 2);
}

TEST_F(ResultDetailTest, StrategyOnlyAnalysisHasNoSections) {
  // buildContent is called directly, without the page. With only a strategy, the shown texts are
  // the heading and the strategy alone.
  Gtk::Widget* content = results::AiAnalysisSheet::buildContent(AiAnalysis{"Faqat reja", {}, {}, {}, {}});
  TestWindow w(content);
  settle();
  EXPECT_EQ(shownTexts(*content), (std::vector<std::string>{"AI tahlili", "Faqat reja"}));
}

TEST_F(ResultDetailTest, AnswerAfterThePageWentChangesNothing) {
  // The answer is delayed until after the page has been popped. The depth staying at 1 shows that
  // the late answer pushes and pops nothing.
  h.server.on("GET", kDetail, ScriptedResponse::json(200, detail(), /*delayMs=*/200));
  h.open(new ResultDetailPage(h.repository, 37));
  h.navigator().pop();
  settle(400);
  EXPECT_EQ(h.navigator().depth(), 1u);
}

}  // namespace
}  // namespace vm::test
