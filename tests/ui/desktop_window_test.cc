// The program as a desktop window: the remembered size, and the notice's
// click that brings the notifications screen forward.

#include <gtest/gtest.h>

#include "app/desktop_actions.h"
#include "app/window_keeper.h"
#include "data/api/preference_store.h"
#include "support/temp_dir.h"
#include "toolkit/dialogs.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// The first window writes its size through a keeper that is then destroyed. A second window
// restores that size before it is shown, and a keeper built afterwards keeps writing changes back.
TEST(WindowKeeperTest, SizeComesBackAtTheNextStart) {
  TempDir dir;
  PreferenceStore store(dir.file("preferences.json"));
  // This preference has nothing to do with the window; reading it back at the end shows that
  // saving the window state keeps other keys in the same store.
  store.setString("vm_locale", "uz");
  {
    Gtk::Window window;
    window.set_default_size(1280, 720);
    WindowKeeper keeper(window, store);
    window.show();
    settle();
    window.resize(1100, 760);
    // The keeper only learns the new size once the window system reports it, so events are pumped
    // until current() shows the new width.
    ASSERT_TRUE(pumpFor([&] { return keeper.current() && keeper.current()->width == 1100; }));
    // The store is read right after this block, so the state is flushed explicitly here rather
    // than left pending.
    keeper.flush();
  }
  EXPECT_EQ(WindowState::load(store), (WindowState{1100, 760, false}));
  EXPECT_EQ(store.getString("vm_locale"), "uz");

  // As start-up does it: restored before the first frame, watched from a
  // moment later (once gtkmm is set up), still written back.
  Gtk::Window again;
  again.set_default_size(1280, 720);
  // restore works on the raw GtkWindow and applies the stored 1100x760 before show(), so the first
  // frame already has it.
  auto restored = WindowKeeper::restore(again.gobj(), store);
  again.show();
  settle();
  int w = 0, h = 0;
  again.get_size(w, h);
  EXPECT_EQ(w, 1100);
  EXPECT_EQ(h, 760);
  // The keeper is given what restore returned instead of reading the store again, and the test
  // expects it still to save later resizes.
  WindowKeeper keeper(again, store, restored);
  again.resize(1000, 700);
  ASSERT_TRUE(pumpFor([&] { return keeper.current() && keeper.current()->width == 1000; }));
  keeper.flush();
  EXPECT_EQ(WindowState::load(store), (WindowState{1000, 700, false}));
}

// The stored 400x300 is below kMinWidth/kMinHeight; both the restored size and a later request for
// 100x100 must stay at or above the minimum.
TEST(WindowKeeperTest, NeverSmallerThanEveryScreenNeeds) {
  TempDir dir;
  PreferenceStore store(dir.file("preferences.json"));
  // A remembered size below the minimum (from an older version, or edited).
  ASSERT_TRUE((WindowState{400, 300, false}).save(store));
  Gtk::Window window;
  WindowKeeper keeper(window, store);
  window.show();
  settle();
  int w = 0, h = 0;
  window.get_size(w, h);
  EXPECT_GE(w, WindowKeeper::kMinWidth);
  EXPECT_GE(h, WindowKeeper::kMinHeight);
  window.resize(100, 100);
  settle();
  window.get_size(w, h);
  EXPECT_GE(w, WindowKeeper::kMinWidth);
  EXPECT_GE(h, WindowKeeper::kMinHeight);
}

// Each case builds a fresh harness and stacks its routes bottom first. "already there" expects no
// second /notifications. "signed out since" expects /login left alone, so a click on the notice
// never opens the screen over the login route.
TEST(DesktopActionsTest, ClickOnTheNoticeOpensTheNotificationsScreen) {
  struct Case {
    const char* what;
    std::vector<std::string> stack;  // routes, bottom first
    bool dialogOpen;
    std::vector<std::string> after;
  };
  const std::vector<Case> cases = {
      {"signed in", {"/home"}, false, {"/home", "/notifications"}},
      {"deeper", {"/home", "/settings"}, false, {"/home", "/settings", "/notifications"}},
      {"already there", {"/home", "/notifications"}, false, {"/home", "/notifications"}},
      {"a dialog open", {"/home"}, true, {"/home", "/notifications"}},
      {"signed out since", {"/login"}, false, {"/login"}},
  };
  for (const auto& c : cases) {
    ScreenHarness h;
    Navigator::RouteTable routes;
    for (const char* r : {"/home", "/settings", "/notifications", "/login"})
      routes[r] = [r] { return new Screen(r); };
    h.navigator().setRoutes(routes);
    (void)h.navigator().clearAndPushNamed(c.stack[0]);
    for (size_t i = 1; i < c.stack.size(); ++i) (void)h.navigator().pushNamed(c.stack[i]);
    // The dialog's answer is discarded and never awaited, so the dialog stays open; modalCount
    // must still be 0 after the click.
    if (c.dialogOpen) (void)showDialog(h.frame(), {"Savol", "", nullptr, {{"Ha", true}}});
    // Lets the pushes and the dialog finish opening before the click; the settle after the click
    // does the same for its effects.
    settle(300);
    DesktopActions actions(h.frame());
    actions.showNotifications();
    settle(300);
    EXPECT_EQ(h.stackRoutes(), c.after) << c.what;
    EXPECT_EQ(h.frame().modalCount(), 0u) << c.what;
  }
}

}  // namespace
}  // namespace vm::test
