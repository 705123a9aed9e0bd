// The personnel record, its proposal banner and the proposal form, over a scripted service.

#include <gtest/gtest.h>

#include "features/record/propose_page.h"
#include "features/record/record_page.h"
#include "support/wait_for.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Each path is a route that the scripted server matches by method and path.
const std::string kRecord = "/api/v1/record";
const std::string kChanges = "/api/v1/record/changes";
const std::string kPending = "/api/v1/record/changes/pending";

// Builds a record answer with a fixed record holding id, name and birth date, the given pending
// change, and editable fields that default to phone alone.
Json recordAnswer(Json pending, Json editable = Json::array({"phone"})) {
  return Json{{"record", {{"id", 1}, {"full_name", "Karimova Dilnoza"}, {"birth_date", "1991-04-17"}}},
              {"pending_change", pending},
              {"editable_fields", editable}};
}

struct RecordScreens : ::testing::Test {
  ScreenHarness h;
  // The GET route is scripted before the page opens, so the page's first load gets this answer.
  // The opened page is returned.
  RecordPage* openWith(const Json& answer) {
    h.server.on("GET", kRecord, ScriptedResponse::json(200, answer));
    return h.open(new RecordPage(h.repository));
  }
};

TEST_F(RecordScreens, NullRecordShowsOnlyTheEmptyView) {
  // A pending change and an editable field are both present here. The point is that a null record
  // still shows only the empty view, with no banner and no propose button.
  auto* page = openWith(Json{{"record", nullptr},
                             {"pending_change", {{"status", "pending"}, {"changes", "x"}}},
                             {"editable_fields", {"phone"}}});
  ASSERT_TRUE(h.until([&] { return findText(*page, "Ma'lumotnoma topilmadi") != nullptr; }));
  EXPECT_NE(findText(*page, "Kadrlar bazasida yozuvingiz hali yo'q."), nullptr);
  EXPECT_EQ(findText(*page, "Taklif ko'rib chiqilmoqda"), nullptr);
  EXPECT_EQ(findButton(*page, "O'zgartirish taklif qilish"), nullptr);
}

TEST_F(RecordScreens, RecordRowsKeepOnlyTextExtras) {
  Json answer = recordAnswer(nullptr);
  // The string extra gets a row labelled by its raw key, while the number extra gets none.
  // updated_at turns into the footer line instead of a row.
  answer["record"]["party"] = "partiyasiz";
  answer["record"]["grade"] = 5;
  answer["record"]["updated_at"] = "2026-11-28 14:20";
  auto* page = openWith(answer);
  ASSERT_TRUE(h.until([&] { return findText(*page, "party") != nullptr; }));
  EXPECT_NE(findText(*page, "partiyasiz"), nullptr);
  EXPECT_EQ(findText(*page, "grade"), nullptr);
  EXPECT_NE(findText(*page, "F.I.O."), nullptr);
  EXPECT_NE(findText(*page, "Tug'ilgan sana"), nullptr);
  EXPECT_EQ(findText(*page, "Lavozim"), nullptr);  // absent values have no row
  EXPECT_NE(findText(*page, "Yangilangan: 2026-11-28 14:20"), nullptr);
  EXPECT_NE(findButton(*page, "O'zgartirish taklif qilish"), nullptr);
}

TEST_F(RecordScreens, BannerByStatus) {
  struct Case {
    Json pending;
    const char* title;
    bool withdraw;
    const char* extraLine;  // nullptr: none
  };
  // An object of changes is shown in braces as "{phone: 123}", and a string is shown as it is. An
  // empty object still reads as pending and can be withdrawn. An unknown status keeps the pending
  // title but drops the withdraw button.
  const Case cases[] = {
      {Json{{"status", "pending"}, {"changes", {{"phone", "123"}}}}, "Taklif ko'rib chiqilmoqda", true,
       "O'zgartirilgan: {phone: 123}"},
      {Json::object(), "Taklif ko'rib chiqilmoqda", true, nullptr},
      {Json{{"status", "approved"}, {"changes", "telefon raqami"}}, "Taklif tasdiqlandi", false,
       "O'zgartirilgan: telefon raqami"},
      {Json{{"status", "rejected"}, {"rejection_reason", "Hujjat yo'q"}}, "Taklif rad etildi", false, "Sabab: Hujjat yo'q"},
      {Json{{"status", "pending"}, {"rejection_reason", "Hujjat yo'q"}}, "Taklif ko'rib chiqilmoqda", true, nullptr},
      {Json{{"status", "archived"}}, "Taklif ko'rib chiqilmoqda", false, nullptr},
  };
  for (const Case& c : cases) {
    // Failures are labelled with the case's JSON, because every case checks the same texts.
    SCOPED_TRACE(c.pending.dump());
    auto* page = openWith(recordAnswer(c.pending));
    ASSERT_TRUE(h.until([&] { return findText(*page, c.title) != nullptr; }));
    EXPECT_EQ(findButton(*page, "Bekor qilish") != nullptr, c.withdraw);
    if (c.extraLine) {
      EXPECT_NE(findText(*page, c.extraLine), nullptr);
    }
    // The reason line must appear exactly when the status is rejected. This includes the pending
    // case that also carries a rejection reason, which must not show it.
    EXPECT_EQ(findText(*page, "Sabab: Hujjat yo'q") != nullptr, c.pending.value("status", "") == "rejected");
    // Any proposal hides the button for a new one.
    EXPECT_EQ(findButton(*page, "O'zgartirish taklif qilish"), nullptr);
    // The page is popped so the next case opens a fresh page on the same harness.
    h.navigator().pop();
  }
}

TEST_F(RecordScreens, WithdrawReloadsOrTellsTheRefusal) {
  auto* page = openWith(recordAnswer(Json{{"status", "pending"}}));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "Bekor qilish") != nullptr; }));
  // The first withdraw is refused with 404. The service message is shown, and the record is not
  // loaded again, so the GET count stays at 1.
  h.server.on("DELETE", kPending, ScriptedResponse::json(404, Json{{"message", "Kutilayotgan taklif yo'q."}}));
  press(*findButton(*page, "Bekor qilish"));
  ASSERT_TRUE(h.until([&] { return h.message() == "Kutilayotgan taklif yo'q."; }));
  EXPECT_EQ(h.server.count("GET", kRecord), 1u);

  // A new script replaces the earlier answer for the same route. This time the withdraw succeeds,
  // and the reload returns no pending change, which brings back the propose button.
  h.server.on("DELETE", kPending, ScriptedResponse::json(200, Json::object()));
  h.server.on("GET", kRecord, ScriptedResponse::json(200, recordAnswer(nullptr)));
  press(*findButton(*page, "Bekor qilish"));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "O'zgartirish taklif qilish") != nullptr; }));
  EXPECT_EQ(h.server.count("GET", kRecord), 2u);
}

TEST(ProposeFields, OrderFollowsTheEditableList) {
  // _textFields keeps the editable names in their given order. It drops education, which is the
  // dropdown, any unknown name, and any repeated name.
  EXPECT_EQ(record::ProposePage::_textFields({"languages", "education", "phone", "unknown", "phone"}),
            (std::vector<std::string>{"languages", "phone"}));
  // _hasEducation is true only when education is in the list.
  EXPECT_TRUE(record::ProposePage::_hasEducation({"languages", "education"}));
  EXPECT_FALSE(record::ProposePage::_hasEducation({"languages"}));
  // changesFrom trims each value and drops the ones left empty, so the whitespace-only phone is
  // left out. It then adds education when a value is given.
  EXPECT_EQ(
      record::ProposePage::changesFrom({{"phone", "   "}, {"languages", " o'zbek, rus "}}, std::string("oliy")).dump(),
      Json({{"languages", "o'zbek, rus"}, {"education", "oliy"}}).dump());
  // Whitespace of any kind counts as blank. With no education as well, the result is an empty
  // object.
  EXPECT_TRUE(record::ProposePage::changesFrom({{"phone", "\t \n"}}, std::nullopt).empty());
}

TEST_F(RecordScreens, ProposalFormSendsTrimmedFieldsAndReloadsTheRecord) {
  // graduated is filled through a multi-line text view. salary is an unknown name, so it must get
  // no field.
  auto* page = openWith(recordAnswer(nullptr, Json::array({"languages", "education", "phone", "graduated", "salary"})));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "O'zgartirish taklif qilish") != nullptr; }));
  press(*findButton(*page, "O'zgartirish taklif qilish"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<record::ProposePage*>(h.navigator().top()) != nullptr; }));
  auto* form = h.navigator().top();
  settle();

  // The dropdown first, then the text fields in the editable list's order.
  auto texts = shownTexts(*form);
  // at gives the index of the first exact match, or texts.size() when the text is absent. A
  // missing label therefore compares as coming last.
  auto at = [&](const std::string& t) { return std::find(texts.begin(), texts.end(), t) - texts.begin(); };
  EXPECT_LT(at("Ma'lumoti"), at("Tillar"));
  EXPECT_LT(at("Tillar"), at("Telefon"));
  EXPECT_LT(at("Telefon"), at("Bitirgan (ta'lim muassasalari)"));
  EXPECT_EQ(findText(*form, "salary"), nullptr);

  // Nothing filled in: nothing is sent.
  press(*findButton(*form, "Taklif yuborish"));
  EXPECT_EQ(h.message(), "Hech bo'lmasa bitta maydon kiriting");
  EXPECT_EQ(h.server.count("POST", kChanges), 0u);

  // A phone made only of spaces counts as blank, so it must be left out of the body.
  type(*findEntry(*form, "Telefon"), "   ");
  auto* combo = static_cast<Gtk::ComboBoxText*>(
      findAll(*form, [](Gtk::Widget& w) { return dynamic_cast<Gtk::ComboBoxText*>(&w) != nullptr; }).front());
  combo->set_active_id("oliy");
  auto* graduated = static_cast<Gtk::TextView*>(
      findAll(*form, [](Gtk::Widget& w) { return dynamic_cast<Gtk::TextView*>(&w) != nullptr; }).front());
  // The value is trimmed at both ends but its inner newline is kept, as the expected body shows.
  graduated->get_buffer()->set_text("  2013, TDIU\n2016, magistratura ");

  // A refusal keeps the form and what was typed.
  h.server.on("POST", kChanges, ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                                                 {"errors", {{"education", {"Noto'g'ri qiymat."}}}}}));
  press(*findButton(*form, "Taklif yuborish"));
  ASSERT_TRUE(h.until([&] { return h.message() == "Noto'g'ri qiymat."; }));
  EXPECT_EQ(h.navigator().top(), form);
  EXPECT_EQ(combo->get_active_id(), "oliy");
  // The sent body holds the trimmed graduated text and the education id, and no phone.
  EXPECT_EQ(h.server.last().bodyText(),
            Json({{"graduated", "2013, TDIU\n2016, magistratura"}, {"education", "oliy"}}).dump());

  // A 201 answer carrying pending_change closes the form, shows the confirmation, and reloads the
  // record, so the GET count reaches 2.
  h.server.on("POST", kChanges, ScriptedResponse::json(201, Json{{"pending_change", {{"status", "pending"}}}}));
  h.server.on("GET", kRecord, ScriptedResponse::json(200, recordAnswer(Json{{"status", "pending"}})));
  press(*findButton(*form, "Taklif yuborish"));
  ASSERT_TRUE(h.until([&] { return h.navigator().top() == page; }));
  EXPECT_EQ(h.message(), "Taklif kadrlar bo'limiga yuborildi");
  ASSERT_TRUE(h.until([&] { return findText(*page, "Taklif ko'rib chiqilmoqda") != nullptr; }));
  EXPECT_EQ(h.server.count("GET", kRecord), 2u);
}

TEST_F(RecordScreens, BlankPhoneWithEducationSendsOnlyEducation) {
  auto* page = openWith(recordAnswer(nullptr, Json::array({"phone", "education"})));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "O'zgartirish taklif qilish") != nullptr; }));
  press(*findButton(*page, "O'zgartirish taklif qilish"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<record::ProposePage*>(h.navigator().top()) != nullptr; }));
  auto* form = h.navigator().top();
  // Only spaces in the phone: it must not be sent, while the chosen education still is.
  type(*findEntry(*form, "Telefon"), "  ");
  static_cast<Gtk::ComboBoxText*>(
      findAll(*form, [](Gtk::Widget& w) { return dynamic_cast<Gtk::ComboBoxText*>(&w) != nullptr; }).front())
      ->set_active_id("oliy");
  h.server.on("POST", kChanges, ScriptedResponse::json(201, Json{{"pending_change", {{"status", "pending"}}}}));
  press(*findButton(*form, "Taklif yuborish"));
  ASSERT_TRUE(h.until([&] { return h.server.count("POST", kChanges) == 1; }));
  // bodyJson compares the body as a JSON value, so its formatting does not matter.
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"education", "oliy"}}));
}

TEST_F(RecordScreens, UnreadableProposalAnswerKeepsTheFormSilently) {
  auto* page = openWith(recordAnswer(nullptr));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "O'zgartirish taklif qilish") != nullptr; }));
  press(*findButton(*page, "O'zgartirish taklif qilish"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<record::ProposePage*>(h.navigator().top()) != nullptr; }));
  auto* form = h.navigator().top();
  type(*findEntry(*form, "Telefon"), "+998 90 000 00 00");
  // A 201 answer without pending_change leaves the form in place. No message is shown, and the
  // typed phone stays as it was.
  h.server.on("POST", kChanges, ScriptedResponse::json(201, Json{{"message", "ok"}}));
  auto* send = dynamic_cast<AppButton*>(findButton(*form, "Taklif yuborish"));
  press(*send);
  // The wait also covers the button leaving its busy state, so the checks below run only after the
  // answer has been handled.
  ASSERT_TRUE(h.until([&] { return h.server.count("POST", kChanges) == 1 && !send->busy(); }));
  EXPECT_EQ(h.navigator().top(), form);
  EXPECT_EQ(h.message(), "");
  EXPECT_EQ(findEntry(*form, "Telefon")->get_text(), "+998 90 000 00 00");
}

TEST_F(RecordScreens, OnlyUnknownEditableFieldsGiveAnEmptyForm) {
  // Only an unknown editable field leaves the form with no text entries, so pressing send only
  // warns.
  auto* page = openWith(recordAnswer(nullptr, Json::array({"salary"})));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "O'zgartirish taklif qilish") != nullptr; }));
  press(*findButton(*page, "O'zgartirish taklif qilish"));
  ASSERT_TRUE(h.until([&] { return dynamic_cast<record::ProposePage*>(h.navigator().top()) != nullptr; }));
  auto* form = h.navigator().top();
  EXPECT_TRUE(findAll(*form, [](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w) != nullptr; }).empty());
  press(*findButton(*form, "Taklif yuborish"));
  EXPECT_EQ(h.message(), "Hech bo'lmasa bitta maydon kiriting");
  // Going back closes it with no result: the record is not reloaded.
  pressKey(h.window(), GDK_KEY_Escape);
  ASSERT_TRUE(h.until([&] { return h.navigator().top() == page; }));
  // The pause gives any reload the time to be requested before the GET count is checked.
  settle(100);
  EXPECT_EQ(h.server.count("GET", kRecord), 1u);
}

}  // namespace
}  // namespace vm::test
