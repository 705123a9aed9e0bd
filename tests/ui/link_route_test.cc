// Links from outside: which addresses are read as a password reset, and where
// the program lets one lead.

#include <gtest/gtest.h>

#include "app/link_route.h"
#include "features/auth/login_page.h"
#include "features/auth/reset_password_page.h"
#include "toolkit/dialogs.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// Each URI either yields exactly this email and token pair or nothing. The cases fix the accepted
// shape. The scheme is lowercase and followed straight by a colon and the reset-password route,
// with no slashes. The query holds exactly the email and token keys, in either order. Each key
// appears once, with no other keys, no empty pieces and no fragment.
TEST(ResetLinkReading, OnlyTheResetRouteWithItsTwoKeys) {
  struct Case {
    const char* uri;
    std::optional<ResetLink> read;
  };
  // Percent escapes are decoded into UTF-8, so %2B becomes '+' and %20 a space, but a literal '+'
  // stays a plus rather than turning into a space. A value is refused when it is empty, badly
  // escaped (a bare % or non-hex digits), decodes to a control character such as NUL or newline,
  // or decodes to bytes like FF FE that do not form UTF-8 text.
  const Case cases[] = {
      {"velmora:reset-password?email=dilnoza.karimova%40velmora.uz&token=VM-RESET-2026",
       ResetLink{"dilnoza.karimova@velmora.uz", "VM-RESET-2026"}},
      {"velmora:reset-password?token=a%2Bb%20c&email=d@velmora.uz", ResetLink{"d@velmora.uz", "a+b c"}},
      {"velmora:reset-password?email=o%CA%BBg%27il@velmora.uz&token=x", ResetLink{"o\u02BBg'il@velmora.uz", "x"}},
      {"velmora:reset-password?email=a+b@velmora.uz&token=x", ResetLink{"a+b@velmora.uz", "x"}},  // '+' is itself
      // Other routes, other schemes, other spellings.
      {"velmora:home", std::nullopt},
      {"velmora:reset-password", std::nullopt},
      {"velmora:reset-password?", std::nullopt},
      {"velmora://reset-password?email=a@b.uz&token=x", std::nullopt},
      {"velmora:/reset-password?email=a@b.uz&token=x", std::nullopt},
      {"Velmora:reset-password?email=a@b.uz&token=x", std::nullopt},
      {"https://velmora.uz/reset-password?email=a@b.uz&token=x", std::nullopt},
      {"velmora:change-password?email=a@b.uz&token=x", std::nullopt},
      {"", std::nullopt},
      // Keys: both, each once, nothing else.
      {"velmora:reset-password?email=a@b.uz", std::nullopt},
      {"velmora:reset-password?token=x", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x&next=/home", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x&token=y", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x&", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&&token=x", std::nullopt},
      {"velmora:reset-password?email&token=x", std::nullopt},
      {"velmora:reset-password?Email=a@b.uz&token=x", std::nullopt},
      // Values: present, properly escaped, printable, no fragment.
      {"velmora:reset-password?email=&token=x", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=%", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=%zz", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x%00y", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x%0Ay", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=%FF%FE", std::nullopt},
      {"velmora:reset-password?email=a@b.uz&token=x#y", std::nullopt},
  };
  // The URI is streamed into each failure message, so a mismatch names the case that broke.
  for (const Case& c : cases) EXPECT_EQ(readResetLink(c.uri), c.read) << c.uri;
  // A 600-character token is refused, so the reader has a length cap somewhere below 600; this
  // test does not pin the exact limit.
  const std::string longToken(600, 'k');
  EXPECT_EQ(readResetLink("velmora:reset-password?email=a@b.uz&token=" + longToken), std::nullopt);
}

// Decodes to the same pair as the first table case, so its email and token are the texts the reset
// screen is expected to show.
constexpr const char* kLink = "velmora:reset-password?email=dilnoza.karimova%40velmora.uz&token=VM-RESET-2026";

// Members are built in declaration order, so h exists before route binds to h.frame().
struct LinkRouteTest : ::testing::Test {
  ScreenHarness h;
  LinkRoute route{h.frame()};

  // The splash and home are plain Screens. /login and /reset-password build the real pages from
  // the harness's repository, and login also gets its services.
  void SetUp() override {
    Navigator::RouteTable routes;
    routes["/"] = [] { return new Screen("Splash"); };
    routes["/home"] = [] { return new Screen("Bosh sahifa"); };
    routes["/login"] = [this] { return new LoginPage(h.repository, h.services); };
    routes["/reset-password"] = [this] { return new ResetPasswordPage(h.repository); };
    h.navigator().setRoutes(routes);
  }

  // Leaves a single screen on the stack and lets pending work run. It then dismisses any message
  // bar, so h.message() starts empty and the message a case checks is only the one its link
  // produced.
  void startOn(const std::string& path) {
    (void)h.navigator().clearAndPushNamed(path);
    settle(300);
    h.frame().messageBar().dismiss();
  }

  // The reset screen's lines, in order: e-mail, code, new password, confirmation.
  std::vector<Gtk::Entry*> resetLines() {
    // The predicate returns the cast pointer, so only entries match and the static_cast back is
    // sound. The entries come in tree traversal order.
    std::vector<Gtk::Entry*> out;
    for (auto* w : findAll(*h.navigator().top(), [](Gtk::Widget& w) { return dynamic_cast<Gtk::Entry*>(&w); }))
      out.push_back(static_cast<Gtk::Entry*>(w));
    return out;
  }
};

// Starting on sign-in, the link pushes the reset screen on top instead of replacing login. It
// prefills the e-mail and code lines and shows no message.
TEST_F(LinkRouteTest, OpensTheResetScreenOverSignInFilledIn) {
  startOn("/login");
  route.open(kLink);
  // Opening the route does not finish synchronously, so the stack is polled. The whole stack is
  // compared, so a replace or an extra screen fails the check.
  ASSERT_TRUE(h.until([&] { return h.stackRoutes() == std::vector<std::string>{"/login", "/reset-password"}; }));
  auto lines = resetLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]->get_text(), "dilnoza.karimova@velmora.uz");
  EXPECT_EQ(lines[1]->get_text(), "VM-RESET-2026");
  EXPECT_TRUE(lines[2]->is_focus());  // the new password is what is left to type
  EXPECT_EQ(h.message(), "");

  // A second link fills the same screen; what was typed in the new password stays.
  type(*lines[2], "Yangi2026");
  // A second link while the reset screen is already on top does not push another page; the stack
  // stays at two screens.
  route.open("velmora:reset-password?email=jasur.toshmatov%40velmora.uz&token=VM-2");
  settle(300);
  EXPECT_EQ(h.stackRoutes(), (std::vector<std::string>{"/login", "/reset-password"}));
  lines = resetLines();
  EXPECT_EQ(lines[0]->get_text(), "jasur.toshmatov@velmora.uz");
  EXPECT_EQ(lines[1]->get_text(), "VM-2");
  // The new-password line keeps what was typed before the second link, so a refill only touches
  // the e-mail and code lines.
  EXPECT_EQ(lines[2]->get_text(), "Yangi2026");
}

// Every case must leave the stack unchanged and show one message. Any URI that readResetLink
// rejects gets kLinkRefused. A valid link opened on home gets kLinkNeedsSignOut.
TEST_F(LinkRouteTest, RefusedOrSignedInLinksLeaveTheScreensAsTheyAre) {
  struct Case {
    const char* what;
    const char* start;
    std::string uri;
    const char* message;
  };
  const Case cases[] = {
      {"another route", "/login", "velmora:home", kLinkRefused},
      {"malformed", "/login", "velmora:reset-password?email=a@b.uz", kLinkRefused},
      {"not ours", "/login", "https://velmora.uz/", kLinkRefused},
      {"signed in", "/home", kLink, kLinkNeedsSignOut},
  };
  for (const Case& c : cases) {
    // Tags every failure in this pass with the case name, because the checks below do not mention
    // it.
    SCOPED_TRACE(c.what);
    startOn(c.start);
    route.open(c.uri);
    settle(300);
    EXPECT_EQ(h.stackRoutes(), std::vector<std::string>{c.start});
    EXPECT_EQ(h.message(), c.message);
  }
}

// A link that arrives while the splash is shown is held. Once the splash replaces itself, the link
// is acted on as if just opened: over login it pushes the reset screen, over home it is refused
// with the sign-out message. A signed-in session therefore never reaches the reset page.
TEST_F(LinkRouteTest, ALinkAtStartWaitsForTheSplashAndNeverPassesASession) {
  struct Case {
    const char* splashGoesTo;
    std::vector<std::string> routes;
    std::string message;
  };
  const Case cases[] = {
      {"/login", {"/login", "/reset-password"}, ""},
      {"/home", {"/home"}, kLinkNeedsSignOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.splashGoesTo);
    startOn("/");
    route.open(kLink);
    settle(200);
    EXPECT_EQ(h.stackRoutes(), std::vector<std::string>{"/"});  // the splash still decides
    (void)h.navigator().replaceNamed(c.splashGoesTo);
    // Stack and message are polled together; on timeout both are printed so the failing state is
    // visible.
    EXPECT_TRUE(h.until([&] { return h.stackRoutes() == c.routes && h.message() == c.message; }))
        << testing::PrintToString(h.stackRoutes()) << " " << h.message();
  }
}

// A question dialog already open over sign-in makes the link be refused. The dialog stays the only
// modal and is not answered, and no reset screen is stacked.
TEST_F(LinkRouteTest, AQuestionOpenOverSignInIsLeftAlone) {
  startOn("/login");
  // question holds the dialog's pending answer; done() stays false as long as nobody presses its
  // single button.
  auto question = showDialog(h.frame(), {"Parolni tiklash", "", nullptr, {{"Bekor qilish", false}}});
  settle();
  route.open(kLink);
  settle(300);
  EXPECT_EQ(h.frame().modalCount(), 1u);
  EXPECT_FALSE(question.done());
  EXPECT_EQ(h.stackRoutes(), std::vector<std::string>{"/login"});
  EXPECT_EQ(h.message(), kLinkRefused);
}

}  // namespace
}  // namespace vm::test
