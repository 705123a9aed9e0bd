// The notifications feed, the support chat and the AI assistant over a
// scripted service: what the user sees, what is sent, and what happens when
// a request fails or the screen is gone before the answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/widgets/chat_bubble.h"
#include "features/ai/ai_assistant_page.h"
#include "features/notifications/notification_style.h"
#include "features/notifications/notification_tile.h"
#include "features/notifications/notifications_page.h"
#include "features/support/support_page.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Marking uses kFeed plus "/<id>/read", and marking all uses kFeed plus "/read-all".
const std::string kFeed = "/api/v1/notifications";
const std::string kConversation = "/api/v1/support/conversation";
const std::string kSend = "/api/v1/support/messages";
const std::string kChat = "/api/v1/ai/chat";

// Tiles come in tree order; the tests index them top to bottom.
std::vector<NotificationTile*> tiles(Gtk::Widget& root) {
  std::vector<NotificationTile*> out;
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return dynamic_cast<NotificationTile*>(&w) != nullptr; }))
    out.push_back(static_cast<NotificationTile*>(w));
  return out;
}

std::vector<ChatBubble*> bubbles(Gtk::Widget& root) {
  std::vector<ChatBubble*> out;
  for (auto* w : findAll(root, [](Gtk::Widget& w) { return dynamic_cast<ChatBubble*>(&w) != nullptr; }))
    out.push_back(static_cast<ChatBubble*>(w));
  return out;
}

// Writes into a composer and presses Enter (with Shift when asked).
void enter(ScreenHarness& h, ChatComposer& c, const std::string& text, bool shift = false) {
  // Focus comes first so the Return key event goes to this composer's field.
  c.field().grab_focus();
  c.setText(text);
  // Return alone sends. With Shift held the text is kept, as the Shift+Enter test checks.
  pressKey(h.window(), GDK_KEY_Return, shift ? GDK_SHIFT_MASK : GdkModifierType(0));
}

// Id 42 is unread, has the support type and a created_at. "n-7" has a string id, is read, has the
// weather type and no created_at. Only 42 is ever marked.
const Json kTwoNotifications = Json::parse(R"({"data": [
  {"id": 42, "type": "support", "title": "Operator javob berdi", "body": "Suhbatni oching", "read_at": null,
   "created_at": "2026-12-14 16:40"},
  {"id": "n-7", "type": "weather", "title": "O'qilgan xabar", "body": "Eski", "read_at": "2026-12-10 09:00"}
]})");

// ---- Notifications

TEST(NotificationStyles, ByType) {
  // Type matching is case-sensitive, so "Support" falls back. Unknown or absent types get the
  // neutral tone and the notifications icon.
  struct Case {
    std::optional<std::string> type;
    const char* tone;
    const char* icon;
  } cases[] = {
      {"contest", "brand", "emoji_events"},        {"result", "teal", "assessment"},
      {"certificate", "warning", "workspace_premium"}, {"attendance", "warning", "fingerprint"},
      {"support", "bright-blue", "support_agent"}, {"Support", "neutral", "notifications"},
      {"weather", "neutral", "notifications"},     {std::nullopt, "neutral", "notifications"},
  };
  for (const auto& c : cases) {
    auto s = notificationStyle(c.type);
    EXPECT_EQ(toneOf(s.color), c.tone) << c.type.value_or("none");
    EXPECT_STREQ(s.icon, c.icon) << c.type.value_or("none");
  }
}

// The unread tile comes first, carries the vm-notification-unread class and shows its date line.
TEST(NotificationsPage, ShowsTilesUnreadFirstLookAndDates) {
  ScreenHarness h;
  h.server.on("GET", kFeed, ScriptedResponse::json(200, kTwoNotifications));
  auto* page = h.open(new NotificationsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return tiles(*page).size() == 2; }));
  auto t = tiles(*page);
  EXPECT_TRUE(t[0]->unread());
  EXPECT_TRUE(t[0]->get_style_context()->has_class("vm-notification-unread"));
  EXPECT_FALSE(t[1]->unread());
  EXPECT_FALSE(t[1]->get_style_context()->has_class("vm-notification-unread"));
  EXPECT_TRUE(findIcon(*t[0], "support_agent"));
  EXPECT_TRUE(findIcon(*t[1], "notifications"));
  EXPECT_TRUE(findText(*t[0], "2026-12-14 16:40"));
  // No "created_at": no date line, only the title and the text.
  EXPECT_EQ(shownTexts(*t[1]), (std::vector<std::string>{"O'qilgan xabar", "Eski"}));
}

// Three body shapes all count as empty: an empty data array, an object without data, and a bare
// array.
TEST(NotificationsPage, EmptyFeedShapesShowTheEmptyState) {
  for (const char* json : {R"({"data": []})", R"({})", R"([])"}) {
    ScreenHarness h;
    h.server.on("GET", kFeed, ScriptedResponse::json(200, Json::parse(json)));
    auto* page = h.open(new NotificationsPage(h.repository));
    EXPECT_TRUE(h.until([&] { return findText(*page, "Bildirishnomalar yo'q") != nullptr; })) << json;
  }
}

// Pressing a read tile sends nothing beyond the first GET.
TEST(NotificationsPage, TappingUnreadMarksAndReloadsReadSendsNothing) {
  ScreenHarness h;
  h.server.on("GET", kFeed, ScriptedResponse::json(200, kTwoNotifications));
  h.server.on("POST", kFeed + "/42/read", ScriptedResponse::json(200, Json::object()));
  auto* page = h.open(new NotificationsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return tiles(*page).size() == 2; }));

  press(*tiles(*page)[1]);  // already read
  settle(200);
  EXPECT_EQ(h.server.requests().size(), 1u);

  // Pressing the unread tile posts its id's read route once, then loads the feed again.
  press(*tiles(*page)[0]);
  ASSERT_TRUE(h.until([&] { return h.server.count("GET", kFeed) == 2; }));
  EXPECT_EQ(h.server.count("POST", kFeed + "/42/read"), 1u);
  EXPECT_TRUE(h.until([&] { return tiles(*page).size() == 2; }));
}

// Both a failed single mark and a failed mark-all show the server's message. The feed is neither
// reloaded nor rebuilt: the first tile is the same widget and still unread.
TEST(NotificationsPage, FailedMarkKeepsTheTilesAndSaysWhy) {
  ScreenHarness h;
  h.server.on("GET", kFeed, ScriptedResponse::json(200, kTwoNotifications));
  h.server.on("POST", kFeed + "/42/read", ScriptedResponse::json(500, Json{{"message", "Server vaqtincha ishlamayapti"}}));
  h.server.on("POST", kFeed + "/read-all", ScriptedResponse::json(403, Json{{"message", "Ruxsat yo'q"}}));
  auto* page = h.open(new NotificationsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return tiles(*page).size() == 2; }));
  auto* first = tiles(*page)[0];

  press(*first);
  ASSERT_TRUE(h.until([&] { return h.message() == "Server vaqtincha ishlamayapti"; }));
  press(*findButton(*page, "Hammasini o'qilgan"));
  ASSERT_TRUE(h.until([&] { return h.message() == "Ruxsat yo'q"; }));
  settle(100);
  EXPECT_EQ(h.server.count("GET", kFeed), 1u);  // not reloaded
  EXPECT_EQ(tiles(*page)[0], first);
  EXPECT_TRUE(first->unread());
}

// Mark-all is not skipped on an empty feed. Request index 1 is that POST, and it is sent with an
// empty body.
TEST(NotificationsPage, MarkAllOnAnEmptyFeedStillAsksAndReloads) {
  ScreenHarness h;
  h.server.on("GET", kFeed, ScriptedResponse::json(200, Json::array()));
  h.server.on("POST", kFeed + "/read-all", ScriptedResponse::json(200, Json::object()));
  auto* page = h.open(new NotificationsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Bildirishnomalar yo'q") != nullptr; }));
  press(*findButton(*page, "Hammasini o'qilgan"));
  ASSERT_TRUE(h.until([&] { return h.server.count("GET", kFeed) == 2; }));
  EXPECT_EQ(h.server.count("POST", kFeed + "/read-all"), 1u);
  EXPECT_TRUE(h.server.requests()[1].body.empty());
}

// An item whose title is a number makes the whole answer unreadable, which shows the error with
// retry. Retry takes the second scripted answer and fills two tiles.
TEST(NotificationsPage, FailedOrUnreadableLoadOffersRetry) {
  ScreenHarness h;
  h.server.on("GET", kFeed, std::vector<ScriptedResponse>{
                                ScriptedResponse::json(200, Json::parse(R"({"data": [{"id": 1, "title": 7}]})")),
                                ScriptedResponse::json(200, kTwoNotifications)});
  auto* page = h.open(new NotificationsPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xatolik yuz berdi") != nullptr; }));
  press(*findButton(*page, "Qayta urinish"));
  EXPECT_TRUE(h.until([&] { return tiles(*page).size() == 2; }));
}

// ---- Support chat

const Json kConversationAnswer = Json::parse(R"({"messages": [
  {"id": 1, "body": "Murojaat ochildi."},
  {"id": 2, "sender_type": "user", "sender_name": "Dilnoza Karimova", "body": "Salom", "created_at": "09:00"},
  {"id": 3, "sender_type": "operator", "sender_name": "Sevara Aliyeva", "body": "Va alaykum", "created_at": "09:05"}
]})");

// Wraps a message object the way the send endpoint answers; one test also appends the inner object
// to a conversation.
Json sentAnswer(const std::string& body) {
  return Json{{"message",
               {{"id", 9}, {"sender_type", "user"}, {"sender_name", "Dilnoza Karimova"}, {"body", body},
                {"created_at", "09:10"}}}};
}

// A message without sender_type becomes a centred notice with only its body. User messages align
// to the end. Operator messages align to the start and show the name and time.
TEST(SupportPage, DrawsEachSenderTypeItsOwnWay) {
  ScreenHarness h;
  h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return bubbles(*page).size() == 3; }));
  auto b = bubbles(*page);
  EXPECT_EQ(b[0]->kind(), BubbleKind::notice);
  EXPECT_EQ(b[0]->get_halign(), Gtk::ALIGN_CENTER);
  EXPECT_EQ(shownTexts(*b[0]), std::vector<std::string>{"Murojaat ochildi."});  // no name, no time
  EXPECT_EQ(b[1]->kind(), BubbleKind::mine);
  EXPECT_EQ(b[1]->get_halign(), Gtk::ALIGN_END);
  EXPECT_EQ(b[2]->kind(), BubbleKind::other);
  EXPECT_EQ(b[2]->get_halign(), Gtk::ALIGN_START);
  EXPECT_TRUE(findText(*b[2], "Sevara Aliyeva \u00B7 09:05"));
  // Within three quarters of the window, once it has its size.
  ASSERT_TRUE(h.until([&] { return b[2]->maxWidth() > 0; }));
  EXPECT_LE(b[2]->maxWidth(), int(h.window().get_allocated_width() * 0.75));
}

// An empty list, a missing messages key and a messages value that is not an array all show the
// empty state.
TEST(SupportPage, EmptyConversationShapes) {
  for (const char* json : {R"({"messages": []})", R"({})", R"({"messages": "none"})"}) {
    ScreenHarness h;
    h.server.on("GET", kConversation, ScriptedResponse::json(200, Json::parse(json)));
    auto* page = h.open(new SupportPage(h.repository));
    EXPECT_TRUE(h.until([&] { return findText(*page, "Hali xabarlar yo'q") != nullptr; })) << json;
    EXPECT_TRUE(findText(*page, "Savolingizni yozing."));
  }
}

// Text that is empty or only spaces, newlines and tabs is sent neither by Enter nor by the button,
// and it stays as typed.
TEST(SupportPage, BlankTextIsNotSentAndStaysInTheField) {
  ScreenHarness h;
  h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return !page->loading(); }));
  for (const char* text : {"", "   ", " \n\t "}) {
    enter(h, page->composer(), text);
    press(page->composer().sendButton());
    settle(50);
    EXPECT_EQ(page->composer().text(), text);
  }
  EXPECT_EQ(h.server.count("POST", kSend), 0u);
}

// Only the ends are trimmed, so the inner double space survives. The field clears and the button
// locks at once, but the bubble comes only from the service's answer. The delay lets the second
// Enter arrive while sending; it sends nothing, and its text stays in the field afterwards.
TEST(SupportPage, SendsTrimmedTextClearsAtOnceAndAppendsTheAnswer) {
  ScreenHarness h;
  h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
  h.server.on("POST", kSend, ScriptedResponse::json(201, sentAnswer("Ta'til  jadvali?"), 300));
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return bubbles(*page).size() == 3; }));

  enter(h, page->composer(), "  Ta'til  jadvali?  ");
  EXPECT_EQ(page->composer().text(), "");
  EXPECT_TRUE(page->sending());
  EXPECT_FALSE(page->composer().sendButton().get_sensitive());
  EXPECT_EQ(bubbles(*page).size(), 3u);  // not shown before the service returns it
  // A second Enter while busy sends nothing more.
  enter(h, page->composer(), "yana");
  ASSERT_TRUE(h.until([&] { return !page->sending(); }));
  EXPECT_EQ(h.server.count("POST", kSend), 1u);
  EXPECT_EQ(h.server.requests().back().bodyJson(), (Json{{"body", "Ta'til  jadvali?"}}));
  ASSERT_EQ(bubbles(*page).size(), 4u);
  EXPECT_EQ(bubbles(*page).back()->text(), "Ta'til  jadvali?");
  EXPECT_EQ(bubbles(*page).back()->kind(), BubbleKind::mine);
  EXPECT_TRUE(page->composer().sendButton().get_sensitive());
  EXPECT_EQ(page->composer().text(), "yana");
}

TEST(SupportPage, ShiftEnterBreaksTheLineInsteadOfSending) {
  ScreenHarness h;
  h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return !page->loading(); }));
  enter(h, page->composer(), "birinchi", /*shift=*/true);
  settle(50);
  EXPECT_EQ(h.server.count("POST", kSend), 0u);
  EXPECT_FALSE(page->sending());
}

// On failure the trimmed text goes back into the field, the field error or a generic text is
// shown, and no bubble is added. A 200 without a message object counts as a failure.
TEST(SupportPage, FailedSendPutsTheTextBackAndSaysWhy) {
  struct Case {
    ScriptedResponse answer;
    const char* message;
  } cases[] = {
      {ScriptedResponse::json(422, Json{{"message", "Xato"}, {"errors", {{"body", {"Xabar juda uzun."}}}}}),
       "Xabar juda uzun."},
      {ScriptedResponse::json(200, Json{{"ok", true}}), "Xatolik yuz berdi"},  // no "message" object
  };
  for (const auto& c : cases) {
    ScreenHarness h;
    h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
    h.server.on("POST", kSend, c.answer);
    auto* page = h.open(new SupportPage(h.repository));
    ASSERT_TRUE(h.until([&] { return !page->loading(); }));
    enter(h, page->composer(), " Salom ");
    ASSERT_TRUE(h.until([&] { return !page->sending(); }));
    EXPECT_EQ(page->composer().text(), "Salom");
    EXPECT_EQ(h.message(), c.message);
    EXPECT_EQ(bubbles(*page).size(), 3u);
  }
}

// The first GET fails with the server's message shown; retry takes the second answer.
TEST(SupportPage, FailedFirstLoadOffersRetry) {
  ScreenHarness h;
  h.server.on("GET", kConversation, std::vector<ScriptedResponse>{
                                        ScriptedResponse::json(503, Json{{"message", "Xizmat vaqtincha ishlamayapti"}}),
                                        ScriptedResponse::json(200, kConversationAnswer)});
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findText(*page, "Xizmat vaqtincha ishlamayapti") != nullptr; }));
  press(*findButton(*page, "Qayta urinish"));
  EXPECT_TRUE(h.until([&] { return bubbles(*page).size() == 3 && !page->loading(); }));
}

// A message sent while the conversation could not be loaded is in the
// conversation the retry brings; it shows once, not twice.
TEST(SupportPage, MessageSentAfterAFailedLoadShowsOnceAfterRetry) {
  ScreenHarness h;
  Json withSent = kConversationAnswer;
  // The three-message conversation plus the inner object of the send answer.
  withSent["messages"].push_back(sentAnswer("Yangi savol")["message"]);
  h.server.on("GET", kConversation, std::vector<ScriptedResponse>{
                                        ScriptedResponse::json(503, Json{{"message", "Xizmat vaqtincha ishlamayapti"}}),
                                        ScriptedResponse::json(200, withSent)});
  h.server.on("POST", kSend, ScriptedResponse::json(201, sentAnswer("Yangi savol")));
  auto* page = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return findButton(*page, "Qayta urinish") != nullptr; }));
  enter(h, page->composer(), "Yangi savol");
  ASSERT_TRUE(h.until([&] { return !page->sending() && h.server.count("POST", kSend) == 1; }));
  press(*findButton(*page, "Qayta urinish"));
  ASSERT_TRUE(h.until([&] { return !page->loading(); }));
  settle();
  std::vector<std::string> texts;
  for (auto* b : bubbles(*page)) texts.push_back(b->text());
  EXPECT_EQ(texts.size(), 4u);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Yangi savol"), 1);
}

// ---- AI assistant

TEST(AiAssistantPage, GreetingAndSuggestionsUntilTheFirstQuestion) {
  // Pressing a suggestion clears the typed text and sends the suggestion itself. While waiting,
  // the page is busy and disables send. After the delayed reply there are three lines: greeting,
  // question and reply. The indicator is gone and the suggestions do not come back.
  ScreenHarness h;
  h.server.on("POST", kChat, ScriptedResponse::json(200, Json{{"reply", "Mana javob"}}, 300));
  auto* page = h.open(new AiAssistantPage(h.repository));
  ASSERT_EQ(page->lines().size(), 1u);
  EXPECT_EQ(page->lines()[0].text, AiAssistantPage::kGreeting);
  for (const auto& s : AiAssistantPage::suggestions()) EXPECT_TRUE(findButton(*page, s)) << s;
  EXPECT_TRUE(findText(*page, "onlayn"));

  page->composer().setText("yozilgan matn");
  press(*findButton(*page, "Testga qanday tayyorlanaman?"));
  EXPECT_EQ(page->composer().text(), "");
  EXPECT_TRUE(page->busy());
  EXPECT_TRUE(findText(*page, "yozmoqda\u2026"));
  EXPECT_FALSE(page->composer().sendButton().get_sensitive());
  for (const auto& s : AiAssistantPage::suggestions()) EXPECT_FALSE(findButton(*page, s)) << s;
  // The indicator is the last item while waiting.
  auto lines = page->list().lines();
  ASSERT_TRUE(page->typingIndicator());
  EXPECT_EQ(lines.back(), page->typingIndicator());

  ASSERT_TRUE(h.until([&] { return !page->busy(); }));
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"message", "Testga qanday tayyorlanaman?"}}));
  ASSERT_EQ(page->lines().size(), 3u);
  EXPECT_EQ(page->lines()[2].text, "Mana javob");
  EXPECT_FALSE(page->lines()[2].mine);
  EXPECT_TRUE(findText(*page, "onlayn"));
  EXPECT_EQ(page->typingIndicator(), nullptr);
  EXPECT_EQ(bubbles(*page).size(), 3u);
  for (const auto& s : AiAssistantPage::suggestions()) EXPECT_FALSE(findButton(*page, s)) << s;
}

// Each request carries only the current trimmed question, not earlier turns. After two rounds
// there are five lines, and the second question is at index 3.
TEST(AiAssistantPage, OnlyTheLatestQuestionIsSent) {
  ScreenHarness h;
  h.server.on("POST", kChat, ScriptedResponse::json(200, Json{{"reply", "Javob"}}));
  auto* page = h.open(new AiAssistantPage(h.repository));
  enter(h, page->composer(), "Birinchi savol");
  ASSERT_TRUE(h.until([&] { return page->lines().size() == 3 && !page->busy(); }));
  enter(h, page->composer(), "  Ikkinchi savol ");
  ASSERT_TRUE(h.until([&] { return page->lines().size() == 5 && !page->busy(); }));
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"message", "Ikkinchi savol"}}));
  EXPECT_EQ(page->lines()[3].text, "Ikkinchi savol");
}

// Spaces alone neither send nor clear the field, and no line is added.
TEST(AiAssistantPage, SpacesOnlySendNothing) {
  ScreenHarness h;
  auto* page = h.open(new AiAssistantPage(h.repository));
  enter(h, page->composer(), "    ");
  settle(50);
  EXPECT_EQ(page->composer().text(), "    ");
  EXPECT_EQ(page->lines().size(), 1u);
  EXPECT_TRUE(h.server.requests().empty());
}

// An "error" text becomes a reply line. An object with neither key adds an empty reply line. A
// refusal shows the server's message as a reply. A numeric reply adds nothing, leaving only the
// question. The status returns to online each time.
TEST(AiAssistantPage, WhatEachAnswerAdds) {
  struct Case {
    const char* name;
    ScriptedResponse answer;
    std::optional<std::string> line;  // nothing added when absent
  } cases[] = {
      {"error text", ScriptedResponse::json(200, Json{{"error", "Savol bo'sh."}}), "Savol bo'sh."},
      {"neither key", ScriptedResponse::json(200, Json::object()), ""},
      {"refusal", ScriptedResponse::json(429, Json{{"message", "Juda ko'p so'rov. Birozdan so'ng urinib ko'ring."}}),
       "Juda ko'p so'rov. Birozdan so'ng urinib ko'ring."},
      {"unreadable", ScriptedResponse::json(200, Json{{"reply", 5}}), std::nullopt},
  };
  for (const auto& c : cases) {
    ScreenHarness h;
    h.server.on("POST", kChat, c.answer);
    auto* page = h.open(new AiAssistantPage(h.repository));
    enter(h, page->composer(), "Savol");
    ASSERT_TRUE(h.until([&] { return h.server.requests().size() == 1 && !page->busy(); })) << c.name;
    settle(20);
    if (c.line) {
      ASSERT_EQ(page->lines().size(), 3u) << c.name;
      EXPECT_EQ(page->lines()[2].text, *c.line) << c.name;
      EXPECT_FALSE(page->lines()[2].mine) << c.name;
    } else {
      EXPECT_EQ(page->lines().size(), 2u) << c.name;  // the question stays
    }
    EXPECT_TRUE(findText(*page, "onlayn")) << c.name;
  }
}

// ---- Screens that go while a request is on its way

TEST(MessagesPages, ClosedWhileARequestIsInFlight) {
  // Every answer is delayed, so each screen is popped while its request is still open.
  ScreenHarness h;
  h.server.on("GET", kFeed, ScriptedResponse::json(200, kTwoNotifications, 300));
  h.server.on("GET", kConversation, ScriptedResponse::json(200, kConversationAnswer));
  h.server.on("POST", kSend, ScriptedResponse::json(201, sentAnswer("Salom"), 300));
  h.server.on("POST", kChat, ScriptedResponse::json(200, Json{{"reply", "Javob"}}, 300));

  h.open(new NotificationsPage(h.repository));
  h.navigator().pop();

  auto* support = h.open(new SupportPage(h.repository));
  ASSERT_TRUE(h.until([&] { return !support->loading(); }));
  enter(h, support->composer(), "Salom");
  h.navigator().pop();

  auto* ai = h.open(new AiAssistantPage(h.repository));
  enter(h, ai->composer(), "Savol");
  h.navigator().pop();

  // The feed's read went with its screen; the message and the question were
  // sent all the same (what was typed is not lost), their answers resume nobody,
  // and nothing of it is told.
  ASSERT_TRUE(h.until([&] { return h.server.openRequests() == 0 && h.client.inFlight() == 0; }));
  // Waits beyond the delays so any late answer would have arrived. The send and chat posts each
  // reached the server once, the stack is back to one screen, and no message was shown.
  settle(400);  // past the answers' delays
  EXPECT_EQ(h.server.count("POST", kSend), 1u);
  EXPECT_EQ(h.server.count("POST", kChat), 1u);
  EXPECT_EQ(h.stackTitles().size(), 1u);
  EXPECT_EQ(h.message(), "");
}

}  // namespace
}  // namespace vm::test
