// The CV form: what it shows of a loaded profile, the reference cascade,
// the pickers, and exactly what saving, uploading and the AI help send.

#include <gtest/gtest.h>

#include "features/profile/cv_fields.h"
#include "features/profile/cv_form.h"
#include "features/profile/profile_edit_page.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Tests the CV form at two levels: the pure field rules (number parsing, collecting a field's text
// into a CvProfile, a date picker's start and stored form) and the full ProfileEditPage driven
// against a scripted server. The CvFormTest fixture scripts the region, district, quarter,
// organization and profile endpoints in SetUp, and swaps the date and file dialogs for fakes that
// record each call and return a preset answer at once. Screen tests open the page, wait for the
// form and for its first field's focus, act through presses, typing and keys, and then check the
// widgets, the working copy and the exact requests sent(), which filters the recorded requests by
// method and path.
std::string api(const std::string& path) { return "/api/v1" + path; }

// Reference endpoints in this file answer with the items under "data" as id and name pairs.
Json refs(std::vector<std::pair<int64_t, std::string>> items) {
  Json a = Json::array();
  for (auto& [id, name] : items) a.push_back({{"id", id}, {"name", name}});
  return Json{{"data", a}};
}

// ---- Field rules, without a screen

TEST(CvFieldRules, WholeNumbers) {
  struct Case {
    const char* text;
    // nullopt marks text the parser must reject.
    std::optional<int64_t> value;
  };
  // Surrounding spaces and a single leading sign are accepted, while blanks, a decimal point,
  // letters inside the digits and a doubled or mixed sign are rejected; the 20-digit string is
  // beyond the int64 range, whose largest value has 19 digits, and so also gives nullopt.
  for (const Case& c : std::vector<Case>{{"1998", 1998},
                                         {" 42 ", 42},
                                         {"+7", 7},
                                         {"-3", -3},
                                         {"19x8", std::nullopt},
                                         {"", std::nullopt},
                                         {"  ", std::nullopt},
                                         {"1.5", std::nullopt},
                                         {"--1", std::nullopt},
                                         {"+-1", std::nullopt},
                                         {"99999999999999999999", std::nullopt}}) {
    EXPECT_EQ(parseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

// Each field's rule decides what collectInto does with its text, and the earlier phone and height
// values show that a blank or unreadable text clears a value rather than keeping it.
TEST(CvFieldRules, CollectingByTheFieldsRule) {
  CvProfile cv;
  cv.phone = "+998";
  cv.height = 170;
  // The name's rule stores its text trimmed even when nothing is left, unlike phone, which becomes
  // nullopt.
  collectInto(cv, cvField("name"), "   ");
  collectInto(cv, cvField("email"), " d@velmora.uz ");
  collectInto(cv, cvField("phone"), "  ");
  // Passport series text is trimmed and upper-cased, so " aa " is stored as "AA".
  collectInto(cv, cvField("pSeries"), " aa ");
  // "abc" cannot be parsed, so the height of 170 set above is cleared.
  collectInto(cv, cvField("height"), "abc");
  collectInto(cv, cvField("bYear"), " 2011 ");
  // Only the ends are trimmed; the newline inside the text is kept.
  collectInto(cv, cvField("achievements"), "  bir\nikki  ");
  EXPECT_EQ(cv.name, "");  // kept even when empty
  EXPECT_EQ(cv.email, "d@velmora.uz");
  EXPECT_EQ(cv.phone, std::nullopt);
  EXPECT_EQ(cv.passportSeries, "AA");
  EXPECT_EQ(cv.height, std::nullopt);
  EXPECT_EQ(cv.eduBachelorGraduationYear, 2011);
  EXPECT_EQ(cv.achievements, "bir\nikki");

  cv.height = 175;
  // initialText is the reverse direction: a held number becomes its decimal text and an absent one
  // gives the empty string.
  EXPECT_EQ(initialText(cv, cvField("height")), "175");
  EXPECT_EQ(initialText(cv, cvField("weight")), "");
}

TEST(CvPickerRules, StartAndStoredForm) {
  struct Case {
    std::optional<std::string> held;
    CalendarDate start;
  };
  // A missing, empty, unparsable or impossible date (February 30) starts the picker at 2000-01-01;
  // a timestamp with a time part starts at its date.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, {2000, 1, 1}},
           {"", {2000, 1, 1}},
           {"5 mart", {2000, 1, 1}},
           {"1990-02-30", {2000, 1, 1}},
           {"1990-03-05", {1990, 3, 5}},
           {"1990-03-05T10:30:00Z", {1990, 3, 5}},
           {"1990-03-05 10:30", {1990, 3, 5}},
           {"1930-06-01", kFirstPickable},  // outside the bounds: the nearest one
           {"2050-06-01", kLastPickable},
       }) {
    EXPECT_EQ(pickerStart(c.held), c.start) << c.held.value_or("<none>");
  }
  // Months and days are zero-padded to two digits.
  EXPECT_EQ(storedDate({1990, 3, 5}), "1990-03-05");
}

// ---- The screen

Json fullProfile() {
  // The ids match what SetUp scripts, so region, district, quarter and organization all resolve to
  // names; the height is a string here, and the test expects the form to show it as "175".
  return Json{{"profile",
               {{"name", "Dilnoza Karimova"},
                {"email", "d@velmora.uz"},
                {"phone", "+998 90 123 45 67"},
                {"height", "175"},
                {"residence_region_id", 1},
                {"residence_district_id", 11},
                {"residence_quarter_id", 111},
                {"organization_id", 3},
                {"languages", {"Rus tili"}},
                {"work_experiences", Json::array()}}},
              {"profile_status", "archived"}};
}

class CvFormTest : public ::testing::Test {
 protected:
  ScreenHarness h;
  ProfileEditPage* page = nullptr;
  // Records the start date passed to the fake date picker on each opening.
  std::vector<CalendarDate> dateStarts;
  // What the fake date picker returns; nullopt stands for a cancelled dialog.
  std::optional<CalendarDate> dateAnswer;
  // What the fake file picker returns; nullopt stands for a cancelled dialog.
  std::optional<PickedFile> fileAnswer;
  // Counts how often the file picker was opened, including cancelled ones.
  int filePicks = 0;

  void SetUp() override {
    // Two regions, each with one district and one quarter, let a test switch the cascade from one
    // branch to the other.
    h.server.on("GET", api("/regions"), ScriptedResponse::json(200, refs({{1, "Toshkent shahri"}, {2, "Samarqand viloyati"}})));
    h.server.on("GET", api("/organizations"), ScriptedResponse::json(200, refs({{3, "Toshkent shahar hokimligi"}})));
    h.server.on("GET", api("/regions/1/districts"), ScriptedResponse::json(200, refs({{11, "Chilonzor tumani"}})));
    h.server.on("GET", api("/regions/2/districts"), ScriptedResponse::json(200, refs({{21, "Urgut tumani"}})));
    h.server.on("GET", api("/districts/11/quarters"), ScriptedResponse::json(200, refs({{111, "Qatortol mahallasi"}})));
    h.server.on("GET", api("/districts/21/quarters"), ScriptedResponse::json(200, refs({{211, "Qoratepa mahallasi"}})));
    // Tests that need a different profile re-script this path before open(), replacing this
    // answer.
    h.server.on("GET", api("/profile"), ScriptedResponse::json(200, fullProfile()));
  }

  CvPickers pickers() {
    // Both fakes answer through readyTask with the current answer at call time, so a test sets
    // dateAnswer or fileAnswer before pressing.
    return CvPickers{[this](Gtk::Widget&, CalendarDate start) {
                       dateStarts.push_back(start);
                       return readyTask(dateAnswer);
                     },
                     [this](Gtk::Widget&) {
                       ++filePicks;
                       return readyTask(fileAnswer);
                     }};
  }

  CvForm& open() {
    // The page receives the fake pickers, so no real dialog opens during these tests.
    page = h.open(new ProfileEditPage(h.repository, pickers()));
    EXPECT_TRUE(h.until([&] { return page->form() != nullptr; }));
    // The first field takes the focus on the next turn; a case that moves the
    // focus itself must not have it taken back later.
    EXPECT_TRUE(h.until([&] {
      auto* focus = h.window().get_focus();
      return focus && focus->is_ancestor(*page->form());
    }));
    // The form is owned by the page; the reference stays usable only while the page lives.
    return *page->form();
  }

  // Waits until the reference lists the profile needs have all arrived.
  void refsLoaded(CvForm& form) {
    // Mahalla sits below Tuman, which sits below Viloyat, so the quarter's name is the last of the
    // cascade to appear.
    EXPECT_TRUE(h.until([&] { return form.dropdown("Mahalla").shownText() == "Qatortol mahallasi"; }));
  }

  std::vector<RecordedRequest> sent(const std::string& method, const std::string& path) {
    std::vector<RecordedRequest> out;
    for (const auto& r : h.server.requests())
      if (r.method == method && r.path == api(path)) out.push_back(r);
    return out;
  }

  void pressSave(const std::string& label) { press(*findButton(*page, label)); }
};

TEST_F(CvFormTest, ShowsTheLoadedProfile) {
  CvForm& form = open();
  EXPECT_EQ(page->title(), "CV \u2014 profilni tahrirlash");
  // The profile's status is "archived", and the page is expected to show it as a draft.
  EXPECT_NE(findText(*page, "Holat: Qoralama"), nullptr);  // an unknown status is a draft
  for (const char* tab : CvForm::kTabs) EXPECT_NE(findButton(*page, tab), nullptr) << tab;
  EXPECT_EQ(form.currentTab(), 0);
  EXPECT_EQ(form.field("height").text(), "175");
  EXPECT_EQ(form.field("name").text(), "Dilnoza Karimova");
  EXPECT_NE(findText(*page, "F.I.O. *"), nullptr);
  EXPECT_NE(findText(*page, "Bo'y (sm)"), nullptr);
  refsLoaded(form);
  EXPECT_EQ(form.dropdown("Viloyat").shownText(), "Toshkent shahri");
  EXPECT_EQ(form.dropdown("Tuman").shownText(), "Chilonzor tumani");
  EXPECT_EQ(form.dropdown("Tashkilot").shownText(), "Toshkent shahar hokimligi");
  // The profile has no birth date, so the date field shows the empty hint.
  EXPECT_EQ(form.dateField("Tug'ilgan sana").shownText(), "Tanlang");
  // The first field takes the focus.
  EXPECT_TRUE(h.until([&] { return form.field("name").entry()->has_focus(); }));
}

TEST_F(CvFormTest, AnUnreadableProfileShowsTheErrorViewAndRetries) {
  // The answer has no "profile" object and holds a number where phone text would go, which the
  // page treats as a failed load.
  h.server.on("GET", api("/profile"), ScriptedResponse::json(200, {{"phone", 998}}));
  page = h.open(new ProfileEditPage(h.repository, pickers()));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xatolik yuz berdi") != nullptr; }));
  h.server.on("GET", api("/profile"), ScriptedResponse::json(200, fullProfile()));
  press(*findButton(*page, "Qayta urinish"));
  EXPECT_TRUE(h.until([&] { return page->form() != nullptr; }));
}

TEST_F(CvFormTest, ABlankRequiredFieldStopsTheSaveOnAnyTab) {
  CvForm& form = open();
  // Spaces only count as blank for a required field.
  type(*form.field("name").entry(), "   ");
  pressSave("Saqlash");
  EXPECT_EQ(form.field("name").error(), "Majburiy");
  EXPECT_TRUE(sent("PATCH", "/profile").empty());

  // From another tab the form goes back to the field.
  press(*findButton(*page, "Qo'shimcha"));
  // Index 3 is the last tab, away from the name field on tab 0.
  EXPECT_EQ(form.currentTab(), 3);
  pressSave("Tasdiqlashga yuborish");
  // Submitting runs the same check, and the form switches back to the tab holding the invalid
  // field.
  EXPECT_EQ(form.currentTab(), 0);
  EXPECT_TRUE(sent("PATCH", "/profile").empty());
}

TEST_F(CvFormTest, SaveSendsTheCollectedFieldsAndCloses) {
  CvForm& form = open();
  refsLoaded(form);
  // Blank phone and unparsable height are expected to be absent from the PATCH body, not sent as
  // null or zero.
  type(*form.field("phone").entry(), "");
  type(*form.field("pSeries").entry(), " aa ");
  type(*form.field("height").entry(), "abc");
  // An empty 200 body still counts as a successful save.
  h.server.on("PATCH", api("/profile"), ScriptedResponse::raw(200, "", "application/json"));
  pressSave("Saqlash");
  ASSERT_TRUE(h.until([&] { return h.navigator().top() != page; }));
  EXPECT_EQ(h.message(), "Saqlandi (qoralama)");
  ASSERT_EQ(sent("PATCH", "/profile").size(), 1u);
  Json body = sent("PATCH", "/profile")[0].bodyJson();
  EXPECT_FALSE(body.contains("phone"));
  EXPECT_FALSE(body.contains("height"));
  EXPECT_EQ(body["passport_series"], "AA");
  EXPECT_EQ(body["organization_id"], 3);
  EXPECT_EQ(body["residence_quarter_id"], 111);
  // The languages and empty work list come from the loaded profile, untouched by the edits.
  EXPECT_EQ(body["languages"], Json::array({"Rus tili"}));
  EXPECT_EQ(body["work_experiences"], Json::array());
  // The status is read but not sent back, and "Saqlash" only saves without the submit request.
  EXPECT_FALSE(body.contains("profile_status"));
  EXPECT_TRUE(sent("POST", "/profile/submit").empty());
}

// A slip of Enter neither saves nor closes the long form: it goes on to the
// next field. Ctrl+S saves, as "Saqlash" does.
TEST_F(CvFormTest, EnterMovesOnAndCtrlSSaves) {
  CvForm& form = open();
  refsLoaded(form);
  // The first field gets focus on a later turn, so keys sent before this would land elsewhere.
  ASSERT_TRUE(h.until([&] { return form.field("name").entry()->has_focus(); }));
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_TRUE(form.field("email").entry()->is_focus());
  // The keypad Enter moves focus the same way as Return.
  pressKey(h.window(), GDK_KEY_KP_Enter);
  EXPECT_TRUE(form.field("phone").entry()->is_focus());
  // A work place's lines move on the same way.
  press(*findButton(*page, "Tajriba"));
  press(*findButton(*page, "Qo'shish"));
  ASSERT_EQ(form.workCards().size(), 1u);
  // The work card's entry widgets in tree order; the first two are used as consecutive lines.
  auto lines = findAll(*form.workCards().front(), [](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w); });
  ASSERT_GE(lines.size(), 2u);
  lines[0]->grab_focus();
  pressKey(h.window(), GDK_KEY_Return);
  EXPECT_TRUE(lines[1]->is_focus());
  // Nor does Enter with the focus nowhere in particular.
  h.window().unset_focus();
  pressKey(h.window(), GDK_KEY_Return);
  // Leaves time for any save that Return might have started before checking that none was sent.
  settle(200);
  EXPECT_TRUE(sent("PATCH", "/profile").empty());
  EXPECT_EQ(h.navigator().top(), page);

  h.server.on("PATCH", api("/profile"), ScriptedResponse::raw(200, "", "application/json"));
  // Ctrl+S runs the same save as the button: one PATCH, no submit, and the page closes with the
  // draft message.
  pressKey(h.window(), GDK_KEY_s, GDK_CONTROL_MASK);
  ASSERT_TRUE(h.until([&] { return h.navigator().top() != page; }));
  EXPECT_EQ(h.message(), "Saqlandi (qoralama)");
  EXPECT_EQ(sent("PATCH", "/profile").size(), 1u);
  EXPECT_TRUE(sent("POST", "/profile/submit").empty());
}

TEST_F(CvFormTest, SubmitSavesThenSubmitsAndAFailureKeepsTheScreen) {
  open();
  // The draft save succeeds, so the submit request is reached and refused with a 409.
  h.server.on("PATCH", api("/profile"), ScriptedResponse::json(200, fullProfile()));
  h.server.on("POST", api("/profile/submit"),
              ScriptedResponse::json(409, {{"message", "Profil allaqachon tekshiruvda."}}));
  // Pressed from the keyboard: the pressed button works, the other waits, and
  // the focus is back on the pressed one when the refusal comes.
  auto* submit = static_cast<AppButton*>(findButton(*page, "Tasdiqlashga yuborish"));
  auto* save = static_cast<AppButton*>(findButton(*page, "Saqlash"));
  submit->grab_focus();
  press(*submit);
  // While the request runs, the pressed button is busy and insensitive, and "Saqlash" is
  // insensitive without being busy.
  EXPECT_TRUE(submit->busy());
  EXPECT_FALSE(submit->is_sensitive());
  EXPECT_FALSE(save->busy());
  EXPECT_FALSE(save->is_sensitive());
  ASSERT_TRUE(h.until([&] { return h.message() == "Profil allaqachon tekshiruvda."; }));
  EXPECT_EQ(h.navigator().top(), page);
  // The form's saving flag clears after the refusal, and both buttons take presses again.
  EXPECT_TRUE(h.until([&] { return !page->form()->saving(); }));
  EXPECT_TRUE(save->is_sensitive() && submit->is_sensitive());
  // Focus returns to the submit button pressed from the keyboard.
  EXPECT_EQ(h.window().get_focus(), submit);

  // The second attempt gets a 200 submit answer, so the page closes with the submitted message.
  h.server.on("POST", api("/profile/submit"), ScriptedResponse::json(200, {{"message", "ok"}}));
  pressSave("Tasdiqlashga yuborish");
  ASSERT_TRUE(h.until([&] { return h.navigator().top() != page; }));
  EXPECT_EQ(h.message(), "Profil tasdiqlashga yuborildi");
  EXPECT_EQ(sent("PATCH", "/profile").size(), 2u);  // the draft is saved again before the second try
  // One refused submit and one accepted one.
  EXPECT_EQ(sent("POST", "/profile/submit").size(), 2u);
}

TEST_F(CvFormTest, UnknownOrganisationShowsTheHintAndIsStillSent) {
  Json p = fullProfile();
  // 999 is not in the scripted organization list, so the dropdown has no item for it.
  p["profile"]["organization_id"] = 999;
  h.server.on("GET", api("/profile"), ScriptedResponse::json(200, p));
  CvForm& form = open();
  refsLoaded(form);
  EXPECT_EQ(form.dropdown("Tashkilot").shownText(), "Tanlang");
  h.server.on("PATCH", api("/profile"), ScriptedResponse::json(200, Json::object()));
  pressSave("Saqlash");
  ASSERT_TRUE(h.until([&] { return !sent("PATCH", "/profile").empty(); }));
  // The unmatched id is sent as loaded rather than dropped.
  EXPECT_EQ(sent("PATCH", "/profile")[0].bodyJson()["organization_id"], 999);
}

TEST_F(CvFormTest, ChoosingARegionClearsBelowAndALateAnswerIsDropped) {
  CvForm& form = open();
  refsLoaded(form);
  // Choosing another region clears the district in the working copy and resets both lower
  // dropdowns until new lists arrive.
  ASSERT_TRUE(form.dropdown("Viloyat").choose("Samarqand viloyati"));
  EXPECT_EQ(form.dropdown("Tuman").shownText(), "Tanlang");
  EXPECT_EQ(form.dropdown("Mahalla").shownText(), "Avval yuqorisini tanlang");
  EXPECT_FALSE(form.dropdown("Mahalla").enabled());
  EXPECT_FALSE(form.workingCopy().residenceDistrictId.has_value());
  // The districts list must hold only Urgut (id 21), the district of region 2.
  ASSERT_TRUE(h.until([&] { return form.districtList().size() == 1 && form.districtList()[0].id == 21; }));
  ASSERT_TRUE(form.dropdown("Tuman").choose("Urgut tumani"));
  ASSERT_TRUE(h.until([&] { return form.quarterList().size() == 1; }));
  EXPECT_EQ(form.dropdown("Mahalla").shownText(), "Tanlang");

  // Toshkent's districts arrive late, after Samarqand was chosen again.
  h.server.on("GET", api("/regions/1/districts"), ScriptedResponse::json(200, refs({{11, "Chilonzor tumani"}}), 300));
  ASSERT_TRUE(form.dropdown("Viloyat").choose("Toshkent shahri"));
  ASSERT_TRUE(form.dropdown("Viloyat").choose("Samarqand viloyati"));
  // Two requests for region 1's districts: one while the form loaded and one from this switch;
  // waiting for no open request lets the late answer arrive.
  ASSERT_TRUE(h.until([&] { return sent("GET", "/regions/1/districts").size() == 2 && h.server.openRequests() == 0; }));
  // Gives the late answer's handler time to run before the list is checked.
  settle(100);
  ASSERT_EQ(form.districtList().size(), 1u);
  // The late Toshkent answer must not replace the list of the region chosen after it.
  EXPECT_EQ(form.districtList()[0].id, 21);
  EXPECT_EQ(form.workingCopy().residenceRegionId, 2);
}

TEST_F(CvFormTest, DatePickerStartsAtTheDefaultAndStoresYearMonthDay) {
  CvForm& form = open();
  // Set before the press, since the fake picker returns it as soon as it is called.
  dateAnswer = CalendarDate{1990, 3, 5};
  press(form.dateField("Tug'ilgan sana").button());
  ASSERT_TRUE(h.until([&] { return form.dateField("Tug'ilgan sana").shownText() == "1990-03-05"; }));
  ASSERT_EQ(dateStarts.size(), 1u);
  // The profile has no birth date, so the picker starts at the default 2000-01-01.
  EXPECT_EQ(dateStarts[0], (CalendarDate{2000, 1, 1}));
  EXPECT_EQ(form.workingCopy().birthDate, "1990-03-05");
  // Cancelling keeps what is there; the next opening starts at the held date.
  dateAnswer.reset();
  press(form.dateField("Tug'ilgan sana").button());
  settle();
  // The second opening starts at the date chosen before.
  EXPECT_EQ(dateStarts.back(), (CalendarDate{1990, 3, 5}));
  EXPECT_EQ(form.workingCopy().birthDate, "1990-03-05");
}

TEST_F(CvFormTest, LanguageChipsAreExactAndUnique) {
  CvForm& form = open();
  auto& langs = form.languages();
  auto chips = [&] { return form.workingCopy().languages; };
  struct Step {
    const char* typed;
    bool enter;
    std::vector<std::string> after;
  };
  // Enter and the add button both add a trimmed chip and clear the input; an exact duplicate is
  // skipped, a case-only difference is added, and blank input adds nothing, each traced from the
  // loaded "Rus tili".
  for (const Step& s : std::vector<Step>{
           {"  Ingliz tili  ", true, {"Rus tili", "Ingliz tili"}},
           {"Ingliz tili", true, {"Rus tili", "Ingliz tili"}},   // already there
           {"ingliz tili", false, {"Rus tili", "Ingliz tili", "ingliz tili"}},  // letter case counts
           {"   ", false, {"Rus tili", "Ingliz tili", "ingliz tili"}},
       }) {
    type(langs.input().entry(), s.typed);
    if (s.enter)
      submit(langs.input().entry());
    else
      press(langs.addButton());
    EXPECT_EQ(chips(), s.after) << s.typed;
    EXPECT_EQ(langs.input().text(), "") << s.typed;
  }
  // The chip text is still found in the page after switching to another tab.
  press(*findButton(*page, "Tajriba"));
  EXPECT_NE(findText(*page, "Ingliz tili"), nullptr);
  // Removal goes by the chip's exact text, so the lower-case variant stays.
  langs.remove("Rus tili");
  EXPECT_EQ(chips(), (std::vector<std::string>{"Ingliz tili", "ingliz tili"}));
}

TEST_F(CvFormTest, WorkCardsEditTheirOwnEntries) {
  CvForm& form = open();
  press(*findButton(*page, "Tajriba"));
  EXPECT_NE(findText(*page, "Ish joyi qo'shilmagan"), nullptr);
  press(*findButton(*page, "Qo'shish"));
  EXPECT_EQ(findText(*page, "Ish joyi qo'shilmagan"), nullptr);
  ASSERT_EQ(form.workCards().size(), 1u);
  // A new work place is stored with empty org and position, leadership false and no year keys.
  EXPECT_EQ(form.workingCopy().workExperiences[0].toJson().dump(), R"({"org":"","position":"","is_leadership":false})");

  press(*findButton(*page, "Qo'shish"));
  press(*findButton(*page, "Qo'shish"));
  const char* orgs[] = {"Zavod", "Bank", "Vazirlik"};
  for (size_t i = 0; i < 3; ++i) {
    type(form.workCards()[i]->org().entry(), orgs[i]);
    // Card 1 gets "19x8", which cannot be parsed, so its from-year stays unset; the others get
    // 2000 and 2002.
    type(form.workCards()[i]->fromYear().entry(), i == 1 ? "19x8" : std::to_string(2000 + i));
  }
  form.workCards()[2]->leadership().set_active(true);
  EXPECT_FALSE(form.workingCopy().workExperiences[1].fromYear.has_value());

  // After removing the first card the remaining cards move up, keeping their own texts, year and
  // leadership state.
  press(form.workCards()[0]->removeButton());
  ASSERT_TRUE(h.until([&] { return form.workCards().size() == 2; }));
  auto cards = form.workCards();
  EXPECT_EQ(cards[0]->org().text(), "Bank");
  EXPECT_EQ(cards[0]->fromYear().text(), "");
  EXPECT_EQ(cards[1]->org().text(), "Vazirlik");
  EXPECT_EQ(cards[1]->fromYear().text(), "2002");
  EXPECT_TRUE(cards[1]->leadership().get_active());
  // Edits after the removal land on the right entry.
  type(cards[0]->position().entry(), "Kassir");
  EXPECT_EQ(form.workingCopy().workExperiences[0].position, "Kassir");
  EXPECT_EQ(form.workingCopy().workExperiences[1].org, "Vazirlik");
}

TEST_F(CvFormTest, UploadSendsThePickedFileAndShowsTheRefusal) {
  CvForm& form = open();
  press(*findButton(*page, "Ta'lim"));
  // Cancelled: nothing is sent.
  press(form.docRow("bachelor_diploma").uploadButton());
  settle();
  EXPECT_EQ(filePicks, 1);
  EXPECT_TRUE(sent("POST", "/profile/documents").empty());

  // The bytes only need to reach the request body; the server's reply is scripted regardless.
  fileAnswer = PickedFile{"diplom.pdf", {'%', 'P', 'D', 'F', '-', '1'}};
  h.server.on("POST", api("/profile/documents"),
              ScriptedResponse::json(422, {{"message", "Fayl PDF formatida bo'lishi kerak."},
                                           {"errors", {{"file", {"Faqat PDF fayl yuklash mumkin."}}}}},
                                     200));
  press(form.docRow("master_diploma").uploadButton());
  // uploading() names the key of the row that is sending; only that row is busy.
  EXPECT_EQ(form.uploading(), "master_diploma");
  EXPECT_TRUE(form.docRow("master_diploma").busy());
  EXPECT_FALSE(form.docRow("bachelor_diploma").busy());
  // The message shown is the first entry for "file", not the top-level message.
  ASSERT_TRUE(h.until([&] { return h.message() == "Faqat PDF fayl yuklash mumkin."; }));
  EXPECT_FALSE(form.uploading().has_value());
  EXPECT_FALSE(form.docRow("master_diploma").busy());
  // The multipart body carries the row's key and the picked file's name.
  std::string body = sent("POST", "/profile/documents")[0].bodyText();
  EXPECT_NE(body.find("master_diploma"), std::string::npos);
  EXPECT_NE(body.find("filename=\"diplom.pdf\""), std::string::npos);

  h.server.on("POST", api("/profile/documents"), ScriptedResponse::json(201, {{"message", "ok"}}));
  press(form.docRow("phd_diploma").uploadButton());
  EXPECT_TRUE(h.until([&] { return h.message() == "Diplom yuklandi"; }));
}

TEST_F(CvFormTest, EnhancementSendsWhatTheFormHoldsAndFillsBothTexts) {
  Json p = fullProfile();
  p["profile"]["edu_bachelor_university"] = "TDIU";
  p["profile"]["courses"] = "Excel";
  // The second entry has no org and the third no position.
  p["profile"]["work_experiences"] = Json::parse(
      R"([{"org":"Zavod","position":"Muhandis"},{"org":"","position":"Hisobchi"},{"org":"Bank","position":""}])");
  h.server.on("GET", api("/profile"), ScriptedResponse::json(200, p));
  CvForm& form = open();
  // The delay keeps the enhance request open for the busy checks.
  h.server.on("POST", api("/ai/enhance-cv"), ScriptedResponse::json(200, {{"achievements", "Yangi yutuqlar"}}, 100));
  press(*findButton(*page, "Qo'shimcha"));
  auto* enhance = static_cast<AppButton*>(findButton(*page, "AI yaxshilash"));
  press(*enhance);
  EXPECT_TRUE(form.enhancing());
  // A second one cannot start: the button stays, busy and insensitive.
  EXPECT_TRUE(enhance->busy());
  EXPECT_FALSE(enhance->is_sensitive());
  ASSERT_TRUE(h.until([&] { return h.message() == "AI matnni yangiladi"; }));
  // The exact text is compared, so key order, the "position, org" form and the absence of other
  // fields all count; the entry with an empty org is left out while the one with an empty position
  // is sent as ", Bank".
  EXPECT_EQ(sent("POST", "/ai/enhance-cv")[0].bodyText(),
            R"({"courses":"Excel","work_experiences":["Muhandis, Zavod",", Bank"],)"
            R"("edu_bachelor_university":"TDIU"})");
  EXPECT_EQ(form.field("achievements").text(), "Yangi yutuqlar");
  // The loaded "Excel" is replaced with empty text when the answer omits the key.
  EXPECT_EQ(form.field("courses").text(), "");  // no "courses" in the answer
  EXPECT_FALSE(form.enhancing());
  EXPECT_NE(findButton(*page, "AI yaxshilash"), nullptr);

  // A refusal leaves both texts as they are.
  h.server.on("POST", api("/ai/enhance-cv"), ScriptedResponse::json(503, {{"message", "AI band."}}));
  press(*findButton(*page, "AI yaxshilash"));
  ASSERT_TRUE(h.until([&] { return h.message() == "AI band."; }));
  EXPECT_EQ(form.field("achievements").text(), "Yangi yutuqlar");
}

TEST_F(CvFormTest, AnswersAfterTheScreenHasGoneChangeNothing) {
  // The regions answer is delayed, so it can arrive after the page has gone.
  h.server.on("GET", api("/regions"), ScriptedResponse::json(200, refs({{1, "Toshkent shahri"}}), 200));
  open();
  h.server.on("PATCH", api("/profile"), ScriptedResponse::json(200, Json::object(), 200));
  h.server.on("POST", api("/ai/enhance-cv"), ScriptedResponse::json(200, {{"achievements", "x"}}, 200));
  press(*findButton(*page, "Qo'shimcha"));
  // The enhance and save requests are both started and still open when the page is popped.
  press(*findButton(*page, "AI yaxshilash"));
  pressSave("Saqlash");
  h.navigator().pop();
  // Waits past the delays, then for no open request, then a little more for handlers to run; no
  // message may appear from any of the late answers.
  settle(400);
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0; }));
  settle(100);
  EXPECT_EQ(h.message(), "");
}

}  // namespace
}  // namespace vm::test
