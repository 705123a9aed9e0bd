// The notifications, support and assistant screens in both themes. With
// VELMORA_SHOTS_DIR set, each is saved there as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "features/ai/ai_assistant_page.h"
#include "features/notifications/notifications_page.h"
#include "features/support/support_page.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// Drives the notifications, support and assistant screens against scripted server answers and
// saves each in the light and then the dark theme. Every pass opens a screen on the harness
// navigator, waits until its data has arrived, saves it and pops it, so each screen starts from
// the same stack. The assistant is saved twice, before and after a suggested question is answered.
TEST(MessagesShots, NotificationsSupportAndAssistant) {
  ScreenHarness h;
  // The feed mixes a string id with numeric ones, and one entry has no type while another has no
  // created_at, so the saved feed shows how the page renders incomplete entries.
  h.server.on("GET", "/api/v1/notifications", ScriptedResponse::json(200, Json::parse(R"({"data": [
    {"id": "n-1", "type": "contest", "title": "Yangi tanlov e'lon qilindi",
     "body": "\"Raqamli boshqaruv bo'yicha bosh mutaxassis\" tanloviga ariza qabul qilish boshlandi.",
     "read_at": null, "created_at": "2026-12-14 16:40"},
    {"id": 118, "type": "result", "title": "Test natijangiz tayyor", "body": "86% natija oldingiz.",
     "read_at": null, "created_at": "2026-12-13 11:05"},
    {"id": 117, "type": "support", "title": "Qo'llab-quvvatlash javob berdi", "body": "Suhbatni ochib ko'ring.",
     "read_at": "2026-12-12 16:00", "created_at": "2026-12-12 15:22"},
    {"id": 113, "type": "certificate", "title": "Sertifikat berildi", "body": "Sertifikatingiz qo'shildi.",
     "read_at": "2026-12-11 10:00", "created_at": "2026-12-10 17:45"},
    {"id": 112, "type": "attendance", "title": "Kechikish qayd etildi", "body": "09:14 da kelganingiz qayd etildi.",
     "read_at": "2026-12-10 12:30"},
    {"id": 104, "title": "Tizim yangilandi", "body": "Velmora 1.0.0 ishga tushirildi.", "read_at": "2026-12-06 09:01",
     "created_at": "2026-12-05 20:00"}
  ]})")));
  // The support conversation has one message each from the system, the user and an operator; the
  // system message has no sender name or time.
  h.server.on("GET", "/api/v1/support/conversation", ScriptedResponse::json(200, Json::parse(R"({"messages": [
    {"id": 1, "sender_type": "system", "body": "Murojaat #2417 ochildi. Operatorlar ish kunlari 09:00–18:00 da javob beradi."},
    {"id": 2, "sender_type": "user", "sender_name": "Dilnoza Karimova", "created_at": "2026-12-11 14:03",
     "body": "Assalomu alaykum. Davomat sahifasida 10-dekabr kuni kelgan vaqtim 09:14 deb ko'rsatilgan, lekin men 08:55 da kelganman."},
    {"id": 3, "sender_type": "operator", "sender_name": "Sevara Aliyeva", "created_at": "2026-12-11 14:20",
     "body": "Va alaykum assalom! Murojaatingiz qabul qilindi, bugun javob beramiz."}
  ]})")));
  // Any POST to the chat path gets this one reply, whatever question is sent.
  h.server.on("POST", "/api/v1/ai/chat",
              ScriptedResponse::json(200, Json{{"reply", "Tanlovga ariza berish uchun \"Tanlovlar\" bo'limini oching, "
                                                         "tanlovni tanlang va \"Ariza berish\" tugmasini bosing."}}));
  // Every shot shares the harness window and the same last argument to lookOver; only the name and
  // theme change.
  auto save = [&](const std::string& name, bool dark) { lookOver(h.window(), name, dark, 400); };
  for (bool dark : {false, true}) {
    applyTheme(dark);
    // Waiting for the title of the last entry means the whole list, including the entries with
    // missing fields, has been built before the shot.
    auto* feed = h.open(new NotificationsPage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*feed, "Tizim yangilandi") != nullptr; }));
    save("notifications", dark);
    h.navigator().pop();

    auto* support = h.open(new SupportPage(h.repository));
    // The draft text is set only after loading ends, so the shot shows the conversation with an
    // unsent message in the composer.
    ASSERT_TRUE(h.until([&] { return !support->loading(); }));
    support->composer().setText("Rahmat!");
    save("support", dark);
    h.navigator().pop();

    auto* ai = h.open(new AiAssistantPage(h.repository));
    save("ai", dark);
    // The button is found by its label, which is one of the assistant's suggested questions;
    // pressing it sends the scripted POST.
    press(*findButton(*ai, "Tanlovga qanday ariza beraman?"));
    // The second shot is taken only once the page is no longer busy, so it includes the scripted
    // reply.
    ASSERT_TRUE(h.until([&] { return !ai->busy(); }));
    save("ai-answered", dark);
    h.navigator().pop();
  }
  // The light theme is restored so that tests run later in the same process do not start in dark
  // mode.
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
