// The contests tab and the test runner (a question, the red timer, an oral
// question) in both themes. With VELMORA_SHOTS_DIR set, each is saved there
// as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "features/contests/contests_page.h"
#include "features/contests/runner.h"
#include "features/contests/test_session_page.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// Captures the contests tab and the test runner as images in the light and then the dark theme,
// all through one ScreenHarness and its scripted server. For each theme the loop opens a page,
// waits for a marker widget, saves the window with lookOver and pops the page, so every shot
// starts from a freshly built screen. contestsList() supplies four contests with differing
// application states, and questions() builds session 9 with a choice question and an oral one, the
// seconds per question passed in. The session endpoint is re-scripted before each runner is
// opened, so one TestSession with id 9 serves the normal, short-timer and empty cases.
Json contestsList() {
  return Json::parse(R"({"contests": [
    {"id": 11, "title": "Raqamli iqtisodiyot bo'yicha bosh mutaxassis", "status": "active", "status_label": "Faol",
     "description": "Vazirlikning raqamli transformatsiya boshqarmasi uchun ochiq tanlov.",
     "start_at": "2026-12-10 09:00", "question_count": "7", "accepts_applications": "1", "is_running": true},
    {"id": 13, "title": "Axborot xavfsizligi bo'yicha malaka testi", "status": "active", "status_label": "Faol",
     "start_at": "2026-12-14 09:00", "question_count": 7, "application_status": "approved", "is_running": true},
    {"id": 12, "title": "Kadrlar siyosati bo'limi yetakchi mutaxassisi", "status": "upcoming",
     "status_label": "Tez orada", "application": {"status": "pending"}, "question_count": 7},
    {"id": 15, "title": "Ish yuritish va hujjatlar aylanishi", "status": "finished", "status_label": "Yakunlangan",
     "application_status": "approved", "completed_session_id": 501}
  ]})");
}

// The seconds value is spliced into the JSON text; the test calls this with 60 for the normal
// shots and with 10 for the red-timer shot.
Json questions(int seconds) {
  return Json::parse(R"({"session": {"id": 9, "seconds_per_question": )" + std::to_string(seconds) + R"(},
    "questions": [
      {"id": 1, "text": "Elektron hujjat qachon qog'oz hujjat bilan teng yuridik kuchga ega bo'ladi?",
       "indicator": "Huquqiy savodxonlik",
       "options": [{"id": 11, "text": "Elektron raqamli imzo bilan tasdiqlanganda"},
                   {"id": 12, "text": "Faqat muhr bosilib skanerlanganda"},
                   {"id": 13, "text": "Elektron pochta orqali yuborilganda"}]},
      {"id": 2, "text": "O'zingiz boshqargan eng murakkab loyiha haqida gapirib bering.", "type": "oral"}
    ]})");
}

TEST(ContestShots, ContestsAndTheRunner) {
  ScreenHarness h;
  h.server.on("GET", "/api/v1/contests", ScriptedResponse::json(200, contestsList()));
  // Gives a 200 answer to any answer post for session 9 made while the runner is used.
  h.server.on("POST", "/api/v1/sessions/9/answer", ScriptedResponse::json(200, Json::object()));
  auto save = [&](const std::string& name, bool dark) { lookOver(h.window(), name, dark); };
  // Only the id is set; the page loads the questions for session 9 itself.
  TestSession session;
  session.id = 9;
  for (bool dark : {false, true}) {
    // The theme is switched before any page of this pass is built.
    applyTheme(dark);
    auto* page = h.open(new ContestsPage({h.repository, h.repository}));
    // The shot is taken only once a "Boshlash" button is on a card, meaning the list has been
    // loaded and drawn.
    ASSERT_TRUE(h.until([&] { return findButton(*page, "Boshlash") != nullptr; }));
    save("contests", dark);
    h.navigator().pop();

    h.server.on("GET", "/api/v1/sessions/9", ScriptedResponse::json(200, questions(60)));
    auto* test = h.open(new TestSessionPage({h.repository, h.repository}, session));
    ASSERT_TRUE(h.until([&] { return test->runner() != nullptr; }));
    // Picking the second option first makes the "runner" shot show a chosen answer.
    press(*findText(*test, "Faqat muhr bosilib skanerlanganda"));
    save("runner", dark);
    // "Keyingi" moves on to the second question, the oral one, for the "runner-oral" shot.
    press(*findButton(*test, "Keyingi"));
    save("runner-oral", dark);
    h.navigator().pop();

    h.server.on("GET", "/api/v1/sessions/9", ScriptedResponse::json(200, questions(10)));
    test = h.open(new TestSessionPage({h.repository, h.repository}, session));
    ASSERT_TRUE(h.until([&] { return test->runner() != nullptr; }));
    // With 10 seconds per question the timer is captured as soon as the runner exists, for the
    // red-timer shot.
    save("runner-red-timer", dark);
    h.navigator().pop();

    // With nothing to answer, the back arrow is the way out.
    h.server.on("GET", "/api/v1/sessions/9", ScriptedResponse::json(200, Json{{"questions", Json::array()}}));
    test = h.open(new TestSessionPage({h.repository, h.repository}, session));
    ASSERT_TRUE(h.until([&] { return findText(*test, "Savollar yo'q") != nullptr; }));
    save("runner-empty", dark);
    h.navigator().pop();
  }
  // Resets the light theme so tests run later in the same process do not inherit the dark one.
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
