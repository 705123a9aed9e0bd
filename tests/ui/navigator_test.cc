/*
 * Exercises the Navigator that an AppFrame owns: results passed from pop back to the push that
 * opened a screen, replacing and clearing, callbacks from outside being held back, back keys,
 * screens being destroyed once they leave, and the frame's dialogs and message bar. The fixture
 * registers three routes and opens "/a" first, so every test begins at depth 1 with "A" on top.
 * Transitions run on the main loop, so the tests use settle and pumpFor before checking anything
 * that is finished after a transition.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <vector>

#include "app/keys.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

// A screen whose body is a label showing its title; the constructor fixes whether it accepts back
// keys and whether it holds off callbacks from outside.
class NamedScreen : public Screen {
 public:
  explicit NamedScreen(const std::string& t, bool poppable = true, bool holdsOff = false)
      : Screen(t), poppable_(poppable), holdsOff_(holdsOff) {
    setBody(*Gtk::manage(new Gtk::Label(t)));
  }
  // Back keys consult this, but nav.pop() still removes a screen that returns false, as the
  // back-key test shows with "/locked".
  bool canPop() override { return poppable_; }
  // While a screen returning true is on the stack, openFromOutside queues its callbacks instead of
  // running them.
  bool holdsOffOutside() const override { return holdsOff_; }

 private:
  bool poppable_;
  bool holdsOff_;
};

// A screen that loads on set-up and writes the answer into itself afterwards.
class LoadingScreen : public Screen {
 public:
  explicit LoadingScreen(Task<int> answer) : Screen("Yuklash"), answer_(std::move(answer)) {
    setBody(label_);
  }
  Gtk::Label label_{"..."};
  // Counts setUp calls across all instances; it is static, so the test that reads it resets it
  // first.
  static inline int setUps = 0;

 protected:
  void setUp() override {
    ++setUps;
    // detach lets setUp return at once while run waits for the answer.
    detach(run());
  }

 private:
  Task<void> run() {
    // The lifetime is taken before suspending and checked after resuming, because the screen may
    // have been popped and destroyed while the answer was pending, and label_ is one of its
    // members.
    auto life = lifetime();
    int v = co_await answer_;
    if (!life) co_return;
    label_.set_text(std::to_string(v));
  }
  Task<int> answer_;
};

struct NavigatorTest : ::testing::Test {
  AppFrame* frame = new AppFrame();
  TestWindow win{frame};
  // This refers into frame, so it must stay declared after frame to be initialised from it.
  Navigator& nav = frame->navigator();

  void SetUp() override {
    // Installs the Escape and Alt+Left bindings that the back-key and dialog tests press.
    installKeys(*frame);
    nav.setRoutes({{"/a", [] { return new NamedScreen("A"); }},
                   {"/b", [] { return new NamedScreen("B"); }},
                   {"/locked", [] { return new NamedScreen("Locked", false); }}});
    (void)nav.pushNamed("/a");
    settle();
  }
  std::string topTitle() { return nav.top() ? nav.top()->title() : ""; }
};

TEST_F(NavigatorTest, PopCompletesThePushWithTheResult) {
  // The typed result completes only when the screen is popped; it holds a value only if that pop
  // passed a std::string.
  auto pushed = nav.pushNamed("/b").result<std::string>();
  EXPECT_EQ(nav.depth(), 2u);
  nav.pop(std::string("tanlandi"));
  ASSERT_TRUE(pumpFor([&] { return pushed.done(); }));
  EXPECT_EQ(pushed.value(), "tanlandi");
  // A result of another kind, or none, is nothing to the opener.
  for (bool typed : {false, true}) {
    // Both pop(7), an int instead of a string, and a plain pop() must complete the push with
    // nullopt.
    auto other = nav.pushNamed("/b").result<std::string>();
    if (typed)
      nav.pop(7);
    else
      nav.pop();
    ASSERT_TRUE(pumpFor([&] { return other.done(); }));
    EXPECT_EQ(other.value(), std::nullopt);
  }
  EXPECT_EQ(topTitle(), "A");
}

// replaceNamed swaps the top B for a new A, leaving A, A at depth 2; clearAndPushNamed then leaves
// B alone.
TEST_F(NavigatorTest, ReplaceAndClearLeaveOnlyTheNewScreens) {
  (void)nav.pushNamed("/b");
  (void)nav.replaceNamed("/a");
  EXPECT_EQ(nav.depth(), 2u);
  EXPECT_EQ(nav.routeOf(nav.top()), "/a");
  (void)nav.clearAndPushNamed("/b");
  EXPECT_EQ(nav.depth(), 1u);
  EXPECT_EQ(topTitle(), "B");
  // The screens that went are removed once their transition is over.
  EXPECT_TRUE(pumpFor([&] { return nav.get_children().size() == 1; }));
}

// Replaces a screen below the top, here one that refuses back, without disturbing the visible
// screen.
TEST_F(NavigatorTest, ReplacingAGivenScreenLeavesTheTopAlone) {
  auto* test = new NamedScreen("Test", false);
  (void)nav.push(test);
  (void)nav.pushNamed("/b");
  settle();
  auto* result = new NamedScreen("Natija");
  // The returned result completes only when the replacement "Natija" is popped, not when the
  // original screen leaves.
  auto closed = nav.replace(test, result);
  std::vector<std::string> titles;
  for (auto* s : nav.screens()) titles.push_back(s->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"A", "Natija", "B"}));
  EXPECT_EQ(topTitle(), "B");
  EXPECT_EQ(nav.get_visible_child(), nav.top());
  nav.pop();
  EXPECT_EQ(nav.top(), result);
  nav.pop(std::string("orqaga"));
  ASSERT_TRUE(pumpFor([&] { return closed.done(); }));
  EXPECT_EQ(topTitle(), "A");

  // A screen that has already gone is not replaced; the replacement is dropped.
  auto late = nav.replace(test, new NamedScreen("Kech"));
  // The replaced screen is no longer on the stack, so the call completes at once and the depth
  // stays 1.
  EXPECT_TRUE(late.done());
  EXPECT_EQ(nav.depth(), 1u);
}

TEST_F(NavigatorTest, WhatComesFromOutsideWaitsForTheScreenThatHoldsItOff) {
  std::vector<std::string> opened;
  auto openB = [&] {
    opened.push_back("B");
    (void)nav.pushNamed("/b");
  };
  nav.openFromOutside(openB);  // nothing holds it off
  EXPECT_EQ(topTitle(), "B");
  nav.pop();

  auto* test = new NamedScreen("Test", false, true);
  (void)nav.push(test);
  // The screen on top holds off outside callbacks, so both are queued; the 100 of settling shows
  // they do not run after a delay either.
  nav.openFromOutside(openB);
  nav.openFromOutside([&] { opened.push_back("again"); });
  settle(100);
  EXPECT_EQ(nav.top(), test);
  EXPECT_EQ(opened, std::vector<std::string>{"B"});
  // Replaced by a screen that does not hold off: what waited opens, in order, above it.
  (void)nav.replace(test, new NamedScreen("Natija"));
  // Entries: the first "B" from the earlier call, then the queued "B" and "again" in the order
  // they were queued. The queued push puts B above Natija.
  ASSERT_TRUE(pumpFor([&] { return opened.size() == 3; }));
  EXPECT_EQ(opened, (std::vector<std::string>{"B", "B", "again"}));
  std::vector<std::string> titles;
  for (auto* s : nav.screens()) titles.push_back(s->title());
  EXPECT_EQ(titles, (std::vector<std::string>{"A", "Natija", "B"}));
}

TEST_F(NavigatorTest, BackKeysCloseTheTopScreenUnlessItRefuses) {
  struct Case {
    guint key;
    GdkModifierType state;
  };
  for (Case c : {Case{GDK_KEY_Escape, GdkModifierType(0)}, Case{GDK_KEY_Left, GDK_MOD1_MASK}}) {
    (void)nav.pushNamed("/b");
    pressKey(*win.window, c.key, c.state);
    // Streaming the key shows which of the two cases failed.
    EXPECT_EQ(nav.depth(), 1u) << c.key;
  }
  (void)nav.pushNamed("/locked");
  pressKey(*win.window, GDK_KEY_Escape);
  // "/locked" returns false from canPop, so Escape leaves it on top.
  EXPECT_EQ(topTitle(), "Locked");
  // The first screen has nowhere to go back to.
  nav.pop();
  pressKey(*win.window, GDK_KEY_Escape);
  EXPECT_EQ(nav.depth(), 1u);
}

// The screen is popped before its task is answered; once the children count is back to 1 it has
// been destroyed, and the late setValue must only reach the lifetime check in run.
TEST_F(NavigatorTest, ScreenPoppedWhileLoadingIgnoresTheLateAnswer) {
  TaskSource<int> answer;
  auto* screen = new LoadingScreen(answer.task());
  (void)nav.push(screen);
  Lifetime life = screen->lifetime();
  nav.pop();
  EXPECT_FALSE(life.alive());
  // Let the screen be destroyed, then answer: nothing may touch it (ASan).
  ASSERT_TRUE(pumpFor([&] { return nav.get_children().size() == 1; }));
  answer.setValue(42);
  settle();
  EXPECT_EQ(topTitle(), "A");
}

// Screens that leave are destroyed, whatever they hold: a runner left alive
// keeps its countdown and would finish the test on its own.
TEST_F(NavigatorTest, ScreensThatLeaveAreDestroyed) {
  struct Case {
    const char* name;
    // Each case makes the screen leave in a different way; the screen is passed in for the case
    // that replaces it from below the top.
    std::function<void(Screen*)> leave;
  };
  std::vector<Case> cases = {
      {"pop", [&](Screen*) { nav.pop(); }},
      {"pop then push at once", [&](Screen*) {
         nav.pop();
         (void)nav.pushNamed("/b");
       }},
      {"replace", [&](Screen*) { (void)nav.replaceNamed("/b"); }},
      {"replaced from below the top", [&](Screen* s) {
         (void)nav.pushNamed("/b");
         (void)nav.replace(s, new NamedScreen("Natija"));
       }},
      {"clear", [&](Screen*) { (void)nav.clearAndPushNamed("/a"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* screen = new NamedScreen("Ketadi");
    // A focused entry placed among the screen's actions checks that holding keyboard focus does
    // not keep a leaving screen alive.
    auto* field = Gtk::manage(new Gtk::Entry());
    screen->addAction(*field);
    (void)nav.push(screen);
    settle();
    field->grab_focus();
    bool destroyed = false;
    // The flag is set from the widget's destroy notification.
    screen->add_destroy_notify_callback(&destroyed, [](void* flag) -> void* {
      *static_cast<bool*>(flag) = true;
      return nullptr;
    });
    c.leave(screen);
    EXPECT_TRUE(pumpFor([&] { return destroyed; }));
    // If the screen was never destroyed, the callback is removed so it cannot write to this
    // stack-local flag after the loop iteration ends.
    if (!destroyed) screen->remove_destroy_notify_callback(&destroyed);
    while (nav.depth() > 1) nav.pop();
    (void)nav.clearAndPushNamed("/a");
    // Lets remaining transitions finish so the next case starts with only "/a".
    settle(400);
  }
}

TEST_F(NavigatorTest, SetUpRunsOnceWhenPushed) {
  LoadingScreen::setUps = 0;
  TaskSource<int> answer;
  auto* screen = new LoadingScreen(answer.task());
  (void)nav.push(screen);
  settle();
  EXPECT_EQ(LoadingScreen::setUps, 1);
  // There is no pumping between setValue and the check, so the label is expected to be updated
  // synchronously inside setValue.
  answer.setValue(7);
  EXPECT_EQ(screen->label_.get_text(), "7");
}

TEST_F(NavigatorTest, DialogGivesThePressedActionOrNothingOnEscape) {
  // The second action is styled filled; nullptr is passed for the third field.
  auto chosen = showDialog(*frame, {"Savol", "Davom etasizmi?", nullptr,
                                    {{"Yo'q", false}, {"Ha", true, ActionStyle::filled}}});
  EXPECT_EQ(frame->modalCount(), 1u);
  // Escape closes the dialog, not the screen under it.
  (void)nav.pushNamed("/b");
  // B is pushed while the dialog is open, so Escape must close the dialog and leave depth at 2.
  pressKey(*win.window, GDK_KEY_Escape);
  ASSERT_TRUE(pumpFor([&] { return chosen.done(); }));
  EXPECT_FALSE(chosen.value().has_value());
  EXPECT_EQ(nav.depth(), 2u);

  auto again = showDialog(*frame, {"Savol", "", nullptr, {{"Yo'q", false}, {"Ha", true}}});
  settle();
  // Find the "Ha" button and press it.
  Gtk::Button* yes = nullptr;
  // Walks every container under the frame, depth first; if several buttons are labelled "Ha", the
  // last one visited wins.
  std::function<void(Gtk::Widget&)> find = [&](Gtk::Widget& w) {
    if (auto* b = dynamic_cast<Gtk::Button*>(&w); b && b->get_label() == "Ha") yes = b;
    if (auto* c = dynamic_cast<Gtk::Container*>(&w))
      for (auto* ch : c->get_children()) find(*ch);
  };
  find(*frame);
  ASSERT_NE(yes, nullptr);
  yes->clicked();
  ASSERT_TRUE(pumpFor([&] { return again.done(); }));
  EXPECT_EQ(again.value(), true);
  EXPECT_EQ(frame->modalCount(), 0u);
}

// Empty, the bar is not there at all: not measured, not read out, not shown
// by a container showing everything.
TEST_F(NavigatorTest, MessageBarStaysOutUntilItsFirstMessage) {
  // show_all would normally reveal every child; the empty bar must stay hidden anyway.
  frame->show_all();
  EXPECT_FALSE(frame->messageBar().get_visible());
  frame->messageBar().display("Saqlandi", 60000);
  EXPECT_TRUE(frame->messageBar().get_visible());
  EXPECT_TRUE(frame->messageBar().get_reveal_child());
}

TEST_F(NavigatorTest, MessageBarShowsOneTextAndHidesAfterItsTime) {
  frame->messageBar().display("Birinchi", 60000);
  // The second message replaces the first; after its 80 ms the text clears, even though the first
  // message asked for 60000.
  frame->messageBar().display("Ikkinchi", 80);
  EXPECT_EQ(frame->messageBar().currentText(), "Ikkinchi");
  EXPECT_TRUE(pumpFor([&] { return frame->messageBar().currentText().empty(); }));
}

}  // namespace
}  // namespace vm::test
