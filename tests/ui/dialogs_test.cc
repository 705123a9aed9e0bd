// Dialogs and sheets answer with the typed value their action or content
// gives; closed any other way, they answer nothing.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"
#include "toolkit/screen.h"
#include "ui/kit/screen_kit.h"
#include "ui/ui_support.h"

namespace vm {
namespace {

using test::pressKey;
using test::ScreenHarness;
using test::settle;

// A plain enum, used to show that a dialog can answer with any value type, not only bool or
// string.
enum class Keep { keep, drop };

template <typename T>
struct DialogCase {
  const char* what;
  std::vector<DialogAction<T>> actions;
  std::string press;  // the button pressed; Escape when empty
  // The expected answer: nullopt both for Escape and for an action that carries no value.
  std::optional<T> want;
};

// Every case runs on the same harness in turn. A dialog is shown, then the named button or Escape
// is pressed, then the test waits for the answer and checks that no modal is left.
template <typename T>
void expectAnswers(ScreenHarness& h, const std::vector<DialogCase<T>>& cases) {
  for (const auto& c : cases) {
    auto answer = showDialog(h.frame(), DialogSpec<T>{"Savol", "", nullptr, c.actions});
    settle();
    if (c.press.empty()) {
      pressKey(h.window(), GDK_KEY_Escape);
    } else {
      Gtk::Button* b = test::findButton(h.frame(), c.press);
      ASSERT_NE(b, nullptr) << c.what;
      test::press(*b);
    }
    // The answer arrives through the event loop, so the test pumps until it is done rather than
    // reading it right after the press.
    ASSERT_TRUE(test::pumpFor([&] { return answer.done(); })) << c.what;
    EXPECT_EQ(answer.value(), c.want) << c.what;
    EXPECT_EQ(h.frame().modalCount(), 0u) << c.what;
    // Lets the closing dialog finish before the next case opens its own.
    settle(250);
  }
}

TEST(DialogsTest, ADialogAnswersThePressedActionsValueOrNothing) {
  ScreenHarness h;
  (void)h.navigator().push(new Screen("Ikkinchi"));
  settle(300);
  const std::vector<DialogAction<bool>> yesNo = {{"Yo'q", false}, {"Ha", true, ActionStyle::filled}};
  expectAnswers<bool>(h, {
                             {"yes", yesNo, "Ha", true},
                             {"no", yesNo, "Yo'q", false},
                             {"closed with Escape", yesNo, "", std::nullopt},
                             {"an action with no answer", {{"Yopish", std::nullopt}}, "Yopish", std::nullopt},
                         });
  // Each button's label differs from the string it answers with, so the check proves the action's
  // value is returned, not the label text.
  expectAnswers<std::string>(h, {DialogCase<std::string>{"text", {{"Bir", "bir"}, {"Ikki", "ikki"}}, "Ikki", "ikki"}});
  const std::vector<DialogAction<Keep>> keepOrDrop = {{"Qoldirish", Keep::keep},
                                                      {"O'chirish", Keep::drop, ActionStyle::destructive}};
  expectAnswers<Keep>(h, {DialogCase<Keep>{"a choice", keepOrDrop, "O'chirish", Keep::drop}});
}

// The sheet's content is a single button that gives 42 through the ModalAnswer. When pressed, the
// sheet answers 42; when closed with Escape, it answers nothing.
TEST(DialogsTest, ASheetAnswersWhatItsContentGivesOrNothing) {
  ScreenHarness h;
  (void)h.navigator().push(new Screen("Ikkinchi"));
  settle(300);
  for (bool given : {true, false}) {
    ModalAnswer<int> answer;
    auto* pick = Gtk::manage(new Gtk::Button("Tanlash"));
    // answer is captured by copy, yet got must still report 42, so the test relies on copies of a
    // ModalAnswer sharing one result.
    pick->signal_clicked().connect([pick, answer] { answer.give(*pick, 42); });
    auto got = showBottomSheet(h.frame(), pick, answer);
    settle();
    if (given)
      test::press(*pick);
    else
      pressKey(h.window(), GDK_KEY_Escape);
    ASSERT_TRUE(test::pumpFor([&] { return got.done(); }));
    EXPECT_EQ(got.value(), given ? std::optional<int>(42) : std::nullopt);
    settle(250);
  }
}

// A screen that asks, and counts the answers it went on with.
class AskingScreen : public Screen {
 public:
  // Keeps a reference to the test's counter, so the count can still be read after the screen is
  // destroyed.
  explicit AskingScreen(int& answered) : Screen("Savol"), answered_(answered) {}
  // Once the answer comes, both steps touch the screen: counting a yes, then changing the title.
  // The next test expects neither step to happen after the screen has been popped.
  Task<void> ask() {
    DialogSpec<bool> question{"Savol", "", nullptr, {{"Ha", true}}};  // named: g++ 12 trips on a braced one in co_await
    // The awaited dialog is tied to this screen through wait; an answer given after the screen is
    // gone must not run the lines below.
    auto yes = co_await wait(showDialog(*this, std::move(question)));
    if (yes) ++answered_;
    setTitle("Javob berildi");
  }

 private:
  int& answered_;
};

// The dialog outlives the screen that asked: answering it then changes nothing
// and reaches nothing of the screen (ASan).
TEST(DialogsTest, AnAnswerAfterTheAskingScreenWentChangesNothing) {
  ScreenHarness h;
  int answered = 0;
  auto* screen = h.open(new AskingScreen(answered));
  // detach lets the coroutine go on without the test holding its task; the coroutine stops at the
  // open dialog.
  detach(screen->ask());
  settle();
  // The pop takes the asking screen away while its dialog stays open on the frame; settle(400)
  // lets the pop finish.
  h.navigator().pop();
  settle(400);
  Gtk::Button* yes = test::findButton(h.frame(), "Ha");
  ASSERT_NE(yes, nullptr);
  test::press(*yes);
  settle(100);
  // The answer was yes, yet the counter stays at zero, so the answer never reached the screen that
  // had gone.
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(h.frame().modalCount(), 0u);
}

}  // namespace
}  // namespace vm
