// The contests page and its cards against a scripted service.

#include <gtest/gtest.h>

#include <string>

#include "features/contests/contest_card.h"
#include "features/contests/contests_page.h"
#include "features/contests/test_session_page.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Drives the contests page against a ScreenHarness whose scripted server answers each request,
// then searches the widget tree for the cards, texts and buttons each row should produce. The
// fixture's open() scripts the list endpoint, pushes a fresh ContestsPage, remembers it in page_,
// and waits until either a card or the empty-state text appears. cards() and card() find
// ContestCard widgets by dynamic type and by contest id, and contestLoads() counts the list
// requests the server has recorded. Tests re-script an endpoint with h.server.on before the press
// that triggers it, so the next request gets the new answer, and h.until polls until its condition
// holds.
const std::string kContests = "/api/v1/contests";

// One contest for each row of the card's choice.
Json everyRow() {
  // The five rows mix the field forms the card has to read: accepts_applications as the string "1"
  // or as true, the application status nested under "application" or flat as "application_status",
  // is_running as 1 or true, and question_count as a string. Only row 5 carries
  // completed_session_id.
  return Json::parse(R"({"contests": [
    {"id": 1, "title": "Ochiq tanlov", "status": "active", "status_label": "Faol", "accepts_applications": "1",
     "question_count": "15", "start_at": "15.12.2026 09:00", "description": "Tavsif matni"},
    {"id": 2, "title": "Kutilayotgan", "status": "upcoming", "status_label": "Tez orada",
     "application": {"status": "pending"}, "accepts_applications": true},
    {"id": 3, "title": "Boshlanadigan", "status": "active", "status_label": "Faol",
     "application_status": "approved", "is_running": 1},
    {"id": 4, "title": "Rad etilgan", "status": "active", "status_label": "Faol",
     "application": {"status": "rejected"}, "accepts_applications": true, "is_running": true},
    {"id": 5, "title": "Yakunlangan", "status": "finished", "status_label": "Yakunlangan",
     "application_status": "approved", "is_running": true, "completed_session_id": 501}
  ]})");
}

class ContestsPageTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each TEST_F, so every test starts with its own harness, server
  // script and navigator stack.
  ScreenHarness h;

  // The default argument gives every test the five-row list unless it passes another.
  ContestsPage* open(Json list = everyRow()) {
    h.server.on("GET", kContests, ScriptedResponse::json(200, list));
    page_ = h.open(new ContestsPage({h.repository, h.repository}));
    // The condition also accepts the empty-state text, so open() returns for a list with no
    // contests instead of waiting until the timeout.
    h.until([&] { return !cards().empty() || findText(*page_, "Tanlovlar yo'q"); });
    return page_;
  }
  std::vector<contests::ContestCard*> cards() {
    std::vector<contests::ContestCard*> out;
    // The static_cast is sound only because the predicate admits nothing but ContestCard widgets.
    for (auto* w : findAll(*page_, [](Gtk::Widget& x) { return dynamic_cast<contests::ContestCard*>(&x) != nullptr; }))
      out.push_back(static_cast<contests::ContestCard*>(w));
    return out;
  }
  // Searching by id keeps tests independent of the order findAll returns cards in; nullptr means
  // no card with that id is on the page.
  contests::ContestCard* card(int64_t id) {
    for (auto* c : cards())
      if (c->contest().id == id) return c;
    return nullptr;
  }
  size_t contestLoads() {
    size_t n = 0;
    // The bool adds 1 per match; only the exact list path counts, so apply and start POSTs, which
    // go to longer paths, are left out.
    for (const auto& r : h.server.requests()) n += r.path == kContests;
    return n;
  }

  // Stays null until open() runs; tests that push their own page without open() must not call
  // cards() or card().
  ContestsPage* page_ = nullptr;
};

TEST_F(ContestsPageTest, EachCardOffersWhatItsRowAllows) {
  open();
  ASSERT_EQ(cards().size(), 5u);
  EXPECT_EQ(page_->title(), "Tanlovlar va testlar");
  struct Row {
    int64_t id;
    const char* control;  // "" for none
    const char* label;
  };
  for (const Row& row : {Row{1, "Ariza berish", "Ariza berilmagan"}, Row{2, "", "Ariza kutilmoqda"},
                         Row{3, "Boshlash", "Ariza tasdiqlangan"}, Row{4, "", "Ariza rad etilgan"},
                         Row{5, "Natija", "Ariza tasdiqlangan"}}) {
    // Row 2, for example, has no control: the loop finds no "Ariza berish", "Boshlash" or
    // "Natija", so buttons stays 0 and matches the expected 0.
    auto* c = card(row.id);
    ASSERT_NE(c, nullptr);
    EXPECT_NE(findText(*c, row.label), nullptr) << row.id;
    int buttons = 0;
    for (const char* b : {"Ariza berish", "Boshlash", "Natija"}) {
      bool shown = findButton(*c, b) != nullptr;
      buttons += shown;
      if (*row.control) {
        // Each of the three labels must be present exactly when it is the row's control, so a card
        // showing an extra button also fails here.
        EXPECT_EQ(shown, std::string(b) == row.control) << row.id << " " << b;
      }
    }
    EXPECT_EQ(buttons, *row.control ? 1 : 0) << row.id;
  }
  // The string "15" from question_count is expected as "15 savol", and start_at is shown verbatim
  // after its prefix.
  EXPECT_NE(findText(*card(1), "15 savol"), nullptr);
  EXPECT_NE(findText(*card(1), "Boshlanishi: 15.12.2026 09:00"), nullptr);
  EXPECT_NE(findText(*card(1), "Tavsif matni"), nullptr);
  // The check_rounded icon is expected on card 2, whose application is pending, and not on card 1,
  // which has no application.
  EXPECT_EQ(findIcon(*card(1), "check_rounded"), nullptr);
  EXPECT_NE(findIcon(*card(2), "check_rounded"), nullptr);
}

TEST_F(ContestsPageTest, NoContestsShowsTheEmptyState) {
  // Three shapes count as no contests: an empty array, a "contests" value that is not an array,
  // and a top-level array instead of an object.
  for (const char* answer : {R"({"contests": []})", R"({"contests": "x"})", R"([{"id": 1}])"}) {
    h.server.on("GET", kContests, ScriptedResponse::raw(200, answer, "application/json"));
    auto* page = h.open(new ContestsPage({h.repository, h.repository}));
    ASSERT_TRUE(h.until([&] { return findText(*page, "Tanlovlar yo'q") != nullptr; })) << answer;
    EXPECT_NE(findText(*page, "Profilingiz tasdiqlangach tanlovlar ko'rinadi."), nullptr);
    // The page is popped before the next answer is scripted, so each loop opens a fresh page that
    // makes its own request.
    h.navigator().pop();
    settle();
  }
}

TEST_F(ContestsPageTest, FailedLoadShowsTheErrorWithRetry) {
  h.server.on("GET", kContests, ScriptedResponse::json(200, Json::parse(R"({"contests": [{"title": 1}]})")));
  auto* page = h.open(new ContestsPage({h.repository, h.repository}));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xatolik yuz berdi") != nullptr; }));
  // Scripted before the retry press, so "Qayta urinish" requests the list again and gets the five
  // rows.
  h.server.on("GET", kContests, ScriptedResponse::json(200, everyRow()));
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Ochiq tanlov") != nullptr; }));
}

TEST_F(ContestsPageTest, ApplyingReloadsTheList) {
  open();
  // The third argument delays the answer, keeping the request open so the busy state can be
  // checked right after the press.
  h.server.on("POST", "/api/v1/contests/1/apply", ScriptedResponse::json(200, Json::object(), 200));
  Json after = everyRow();
  // Index 0 is contest 1; after the reload its flat application_status is pending, which should
  // replace "Ariza berish" with the pending label.
  after["contests"][0]["application_status"] = "pending";
  h.server.on("GET", kContests, ScriptedResponse::json(200, after));
  auto* apply = static_cast<AppButton*>(findButton(*card(1), "Ariza berish"));
  press(*apply);
  // Busy is set during press itself, before the event loop has run.
  EXPECT_TRUE(card(1)->busy());
  // The button stays in its place, busy and taking no presses.
  EXPECT_TRUE(apply->busy());
  EXPECT_FALSE(apply->is_sensitive());
  ASSERT_TRUE(h.until([&] { return h.message() == "Ariza yuborildi"; }));
  // card(1) is looked up again on each poll and guarded for null because the reload may replace
  // the card widgets.
  ASSERT_TRUE(h.until([&] { return card(1) && findText(*card(1), "Ariza kutilmoqda") != nullptr; }));
  // One load on open and one after the accepted application; no other path adds to this count.
  EXPECT_EQ(contestLoads(), 2u);
  EXPECT_EQ(cards().size(), 5u);
  EXPECT_EQ(findButton(*card(1), "Ariza berish"), nullptr);
}

TEST_F(ContestsPageTest, RefusedApplyShowsTheFirstErrorAndRestoresTheButton) {
  open();
  h.server.on("POST", "/api/v1/contests/1/apply",
              ScriptedResponse::json(422, Json{{"message", "Xato"}, {"errors", {{"general", {"Ariza muddati tugagan."}}}}}));
  press(*findButton(*card(1), "Ariza berish"));
  ASSERT_TRUE(h.until([&] { return h.message() == "Ariza muddati tugagan."; }));
  EXPECT_FALSE(card(1)->busy());
  EXPECT_NE(findButton(*card(1), "Ariza berish"), nullptr);
  // A refused application does not reload the list.
  EXPECT_EQ(contestLoads(), 1u);
}

TEST_F(ContestsPageTest, StartOpensTheTestWithTheReturnedSession) {
  open();
  h.server.on("POST", "/api/v1/contests/3/start",
              ScriptedResponse::json(201, Json{{"session", {{"id", 77}, {"seconds_per_question", 30}}}}));
  h.server.on("GET", "/api/v1/sessions/77", ScriptedResponse::json(200, Json{{"questions", Json::array()}}));
  press(*findButton(*card(3), "Boshlash"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<TestSessionPage*>(h.navigator().top()) != nullptr; }));
  // The last recorded request is the session fetch, showing the opened test page used id 77 from
  // the start answer.
  ASSERT_TRUE(h.until([&] { return h.server.last().path == "/api/v1/sessions/77"; }));
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return h.navigator().top() == page_; }));
  EXPECT_FALSE(card(3)->busy());
  // Returning to the contests page triggers one more list request, giving two in all.
  ASSERT_TRUE(h.until([&] { return contestLoads() == 2; }));  // back from the test: the list is fetched again
}

// Back from a test or a result the list is fetched again, and the cards stay
// until the new answer replaces them: no spinner in between.
TEST_F(ContestsPageTest, ComingBackReloadsQuietly) {
  // The result page is used here because opening it makes no request, so the only later traffic is
  // the reload.
  open();
  press(*findButton(*card(5), "Natija"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Natija"; }));
  Json after = everyRow();
  // Index 2 is contest 3; giving it a completed session should turn its "Boshlash" into "Natija"
  // once the reload lands.
  after["contests"][2]["completed_session_id"] = 301;
  h.server.on("GET", kContests, ScriptedResponse::json(200, after, 400));
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return contestLoads() == 2 && h.server.openRequests() == 1; }));
  EXPECT_EQ(cards().size(), 5u);
  EXPECT_NE(findButton(*card(3), "Boshlash"), nullptr);
  ASSERT_TRUE(h.until([&] { return card(3) && findButton(*card(3), "Natija") != nullptr; }));
  // Once the new answer is applied, contest 3 has only the result button.
  EXPECT_EQ(findButton(*card(3), "Boshlash"), nullptr);

  // A failed quiet reload is shown as any failed load is.
  press(*findButton(*card(5), "Natija"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Natija"; }));
  // A 500 answer to the quiet reload removes the cards and shows the retry button, as a failed
  // first load does.
  h.server.on("GET", kContests, ScriptedResponse::json(500, Json{{"message", "Xato"}}));
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return findButton(*page_, "Qayta urinish") != nullptr; }));
  EXPECT_TRUE(cards().empty());
}

TEST_F(ContestsPageTest, StartAnswerWithoutASessionOpensNothingAndSaysNothing) {
  open();
  // The answer has an id at the top level but no "session" object, so no test page is opened.
  h.server.on("POST", "/api/v1/contests/3/start", ScriptedResponse::json(201, Json{{"id", 77}}));
  press(*findButton(*card(3), "Boshlash"));
  // Waiting for busy to clear shows the start request has finished before the page, message and
  // button are checked.
  ASSERT_TRUE(h.until([&] { return !card(3)->busy(); }));
  EXPECT_EQ(h.navigator().top(), page_);
  EXPECT_EQ(h.message(), "");
  EXPECT_NE(findButton(*card(3), "Boshlash"), nullptr);
}

TEST_F(ContestsPageTest, ResultOpensForTheCompletedSession) {
  open();
  // The result page opens from completed_session_id in the list alone: no request is sent before
  // it is on top.
  size_t before = h.server.requests().size();
  press(*findButton(*card(5), "Natija"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top()->title() == "Natija"; }));
  EXPECT_EQ(h.server.requests().size(), before);
}

TEST_F(ContestsPageTest, CardGoneWhileItsRequestIsInFlight) {
  open();
  // Both answers are delayed so the two requests are still open when the page is popped.
  h.server.on("POST", "/api/v1/contests/1/apply", ScriptedResponse::json(200, Json::object(), 300));
  h.server.on("POST", "/api/v1/contests/3/start", ScriptedResponse::json(201, Json{{"session", {{"id", 7}}}}, 300));
  press(*findButton(*card(1), "Ariza berish"));
  press(*findButton(*card(3), "Boshlash"));
  EXPECT_TRUE(card(1)->busy());
  EXPECT_TRUE(card(3)->busy());  // each card has its own flag
  h.navigator().pop();
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0; }));
  // Gives the late answers' handlers time to run after the server has sent them.
  settle(150);
  // Depth 1 means the popped contests page was not replaced by a test page for session 7, even
  // though the start answer held one.
  EXPECT_EQ(h.navigator().depth(), 1u);
  EXPECT_EQ(h.message(), "");
  // The accepted application after the page has gone triggers no reload.
  EXPECT_EQ(contestLoads(), 1u);
}

}  // namespace
}  // namespace vm::test
