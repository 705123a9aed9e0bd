/*
 * Checks the two password screens: the shared new-password rule, the change screen in its normal
 * and forced forms, and the reset screen. Each page test scripts the server's answer to the
 * password endpoint, fills the fields found by their labels and presses the button, then checks
 * the request body, the stack and the message shown. The client-side rules must stop a submission
 * before any request is sent.
 */
#include <gtest/gtest.h>

#include "features/auth/change_password_page.h"
#include "features/auth/reset_password_page.h"
#include "support/wait_for.h"
#include "toolkit/app_button.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

TEST(NewPasswordChecks, LengthThenEquality) {
  struct Case {
    const char* password;
    const char* confirmation;
    std::optional<std::string> problem;
  };
  const std::string shortText = "qisqa";
  for (const Case& c : std::vector<Case>{
           {"1234567", "1234567", shortText},             // 7 characters
           {"12345678", "12345678", std::nullopt},        // exactly 8
           {"12345678", "12345678 ", std::string("Parollar mos kelmadi")},  // a trailing space differs
           {"       1", "       1", std::nullopt},        // spaces count
           {"o'zbek№1", "o'zbek№1", std::nullopt},        // characters, not bytes
           {"ўзбек№1", "ўзбек№1", shortText},
       }) {
    // Length is checked first, in characters, against 8, and only then equality. For example,
    // "o'zbek№1" is 8 characters and passes, while "ўзбек№1" is 7 characters and is short although
    // it takes more than 8 bytes. A trailing space in the confirmation only fails the equality
    // step.
    EXPECT_EQ(PasswordFormScreen::checkNewPassword(c.password, c.confirmation, shortText), c.problem)
        << c.password << "|" << c.confirmation;
  }
}

// Both the forced and the normal change flows PUT to this path.
const char* kPassword = "/api/v1/auth/password";

struct ChangeTest : ::testing::Test {
  ScreenHarness h;
  void SetUp() override {
    // Gives the forced flow a "/home" route to clear the stack to, and a root screen to stand
    // beneath the page.
    h.navigator().setRoutes({{"/test-root", [] { return new Screen("Test"); }},
                             {"/home", [] { return new Screen("Uy"); }}});
  }
  // Typing replaces each field's text, so a test can call this again to try new values.
  void fill(Screen& page, const std::string& current, const std::string& password, const std::string& again) {
    type(*findEntry(page, "Joriy parol"), current);
    type(*findEntry(page, "Yangi parol"), password);
    type(*findEntry(page, "Yangi parolni tasdiqlang"), again);
  }
};

TEST_F(ChangeTest, ClientChecksStopBeforeAnyRequest) {
  auto* page = h.open(new ChangePasswordPage(h.repository, false));
  fill(*page, "eski", "1234567", "1234567");
  press(*findButton(*page, "Saqlash"));
  EXPECT_NE(findText(*page, "Yangi parol kamida 8 belgi bo'lsin"), nullptr);
  fill(*page, "eski", "12345678", "12345679");
  press(*findButton(*page, "Saqlash"));
  EXPECT_NE(findText(*page, "Parollar mos kelmadi"), nullptr);
  // Neither rejected submission reached the server.
  EXPECT_TRUE(h.server.requests().empty());
}

TEST_F(ChangeTest, ForcedScreenRefusesBackAndClearsTheStackOnSuccess) {
  (void)h.navigator().pushNamed("/test-root");  // stands for the sign-in screen
  auto* page = h.open(new ChangePasswordPage(h.repository, true));
  EXPECT_NE(findText(*page, "Davom etishdan oldin vaqtinchalik parolni yangisiga almashtiring."), nullptr);
  // The forced screen has no back icon, and neither back key removes it.
  EXPECT_EQ(findIcon(*page, "arrow_back"), nullptr);
  pressKey(h.window(), GDK_KEY_Escape);
  pressKey(h.window(), GDK_KEY_Left, GDK_MOD1_MASK);
  EXPECT_EQ(h.navigator().top(), page);

  // The answer is scripted only after the back-key checks, so nothing before this point could have
  // succeeded.
  h.server.on("PUT", kPassword, ScriptedResponse::json(200, Json{{"user", {{"id", 1}}}}));
  fill(*page, "Vaqtincha1", "Yangi-parol-1", "Yangi-parol-1");
  press(*findButton(*page, "Saqlash"));
  // Success in the forced form clears the whole stack, the root screen included, leaving only
  // "/home".
  ASSERT_TRUE(h.until([&] { return h.stackRoutes() == std::vector<std::string>{"/home"}; }));
  EXPECT_EQ(h.server.last().method, "PUT");
  // The request sends the current password together with the new one and its confirmation as
  // entered.
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"current_password", "Vaqtincha1"},
                                              {"password", "Yangi-parol-1"},
                                              {"password_confirmation", "Yangi-parol-1"}}));
}

TEST_F(ChangeTest, NormalScreenGoesBackWithAMessage) {
  h.server.on("PUT", kPassword, ScriptedResponse::json(200, Json{{"user", {{"id", 1}}}}));
  auto* page = h.open(new ChangePasswordPage(h.repository, false));
  EXPECT_NE(findIcon(*page, "arrow_back"), nullptr);
  fill(*page, "eski", "12345678", "12345678");
  press(*findButton(*page, "Saqlash"));
  // In the normal form, success pops the page and shows a message instead of clearing the stack.
  ASSERT_TRUE(h.until([&] { return h.navigator().depth() == 1; }));
  EXPECT_EQ(h.message(), "Parol o'zgartirildi");
}

TEST_F(ChangeTest, RefusalsAndUnreadableAnswers) {
  struct Case {
    ScriptedResponse answer;
    const char* shown;  // nullptr: nothing shown, the screen stays
  };
  // A 422 response must show the field error for the password. A 200 response whose body has no
  // "user" is treated as a failure that shows nothing. In both cases the page stays and no message
  // appears.
  const Case cases[] = {
      {ScriptedResponse::json(422, Json{{"message", "Ma'lumotlar noto'g'ri."},
                                        {"errors", {{"password", {"Parol juda oddiy."}}}}}),
       "Parol juda oddiy."},
      {ScriptedResponse::json(200, Json{{"message", "ok"}}), nullptr},  // no "user"
  };
  for (const Case& c : cases) {
    h.server.on("PUT", kPassword, c.answer);
    auto* page = h.open(new ChangePasswordPage(h.repository, false));
    fill(*page, "eski", "12345678", "12345678");
    size_t before = h.server.requests().size();
    auto* save = dynamic_cast<AppButton*>(findButton(*page, "Saqlash"));
    ASSERT_NE(save, nullptr);
    press(*save);
    // The wait ends only once a new request has arrived and the button is no longer busy, so the
    // checks below see the finished attempt.
    ASSERT_TRUE(h.until([&] { return h.server.requests().size() > before && !save->busy(); }));
    if (c.shown) {
      EXPECT_NE(findText(*page, c.shown), nullptr);
    }
    EXPECT_EQ(h.navigator().top(), page);
    EXPECT_EQ(h.message(), "");
    // Pops the page so the next case opens a fresh one.
    h.navigator().pop();
  }
}

TEST(ResetPassword, SendsTrimmedCodeAndEmailThenGoesBack) {
  ScreenHarness h;
  h.server.on("POST", "/api/v1/auth/reset-password", ScriptedResponse::json(200, Json::object()));
  auto* page = h.open(new ResetPasswordPage(h.repository));
  // The email and the token are typed with spaces around them; the body must carry them trimmed.
  type(*findEntry(*page, "Email"), " d@velmora.uz ");
  type(*findEntry(*page, "Tiklash kodi (token)"), " VM-RESET ");
  type(*findEntry(*page, "Yangi parol"), "1234567");
  type(*findEntry(*page, "Parolni tasdiqlang"), "1234567");
  press(*findButton(*page, "Tiklash"));
  // "1234567" is 7 characters, so the length message appears and no request is sent.
  EXPECT_NE(findText(*page, "Parol kamida 8 belgi bo'lsin"), nullptr);
  // The password keeps its trailing space, making it 9 characters; unlike the email and the token,
  // it is sent untrimmed.
  type(*findEntry(*page, "Yangi parol"), "12345678 ");
  type(*findEntry(*page, "Parolni tasdiqlang"), "12345678 ");
  press(*findButton(*page, "Tiklash"));
  ASSERT_TRUE(h.until([&] { return h.navigator().depth() == 1; }));
  EXPECT_EQ(h.message(), "Parol tiklandi. Endi kiring.");
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"token", "VM-RESET"},
                                              {"email", "d@velmora.uz"},
                                              {"password", "12345678 "},
                                              {"password_confirmation", "12345678 "}}));
}

}  // namespace
}  // namespace vm::test
