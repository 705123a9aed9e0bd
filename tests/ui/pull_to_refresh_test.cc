/*
 * Tests a pull-to-refresh list through keyboard shortcuts and mouse-wheel pulls past the top.
 * ListScreen's refresh callback counts each call and returns a task from a fresh TaskSource, so a
 * refresh stays running, with refreshing() true, until the test calls setValue on `pending`. The
 * fixture opens the screen in a ScreenHarness, and its wheel helper builds scroll events and emits
 * them straight at the list's scroller.
 */
#include <gtest/gtest.h>

#include "toolkit/dialogs.h"
#include "toolkit/pull_to_refresh.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

// A screen holding a list that counts its refreshes; each refresh runs until the test ends it.
class ListScreen : public Screen {
 public:
  ListScreen() : Screen("Ro'yxat") {
    // The count goes up before anything else, so tests can count requested refreshes. `pending` is
    // replaced on every call, so setValue only finishes the latest refresh.
    list = Gtk::manage(new PullToRefresh([this]() -> Task<void> {
      ++refreshes;
      pending = TaskSource<void>();
      return pending.task();
    }));
    auto* rows = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
    // Sixty rows make the content taller than the page, so the scroller has room to leave the top.
    // The wheel test needs more than 200 pixels of range.
    for (int i = 0; i < 60; ++i) rows->pack_start(*Gtk::manage(new Gtk::Label("Qator " + std::to_string(i))));
    list->setContent(*rows);
    setBody(*list);
    list->show_all();
  }
  PullToRefresh* list;
  int refreshes = 0;
  TaskSource<void> pending;
};

struct PullToRefreshTest : ::testing::Test {
  ScreenHarness h;
  // The screen is opened as the fixture is built, so each test starts with the list shown and no
  // refreshes yet.
  ListScreen* screen = h.open(new ListScreen());

  void wheel(GdkScrollDirection direction) {
    GdkEvent* ev = gdk_event_new(GDK_SCROLL);
    ev->scroll.direction = direction;
    // gdk_event_free releases the event's window reference, so the window is referenced here to
    // keep that balanced.
    ev->scroll.window = GDK_WINDOW(g_object_ref(screen->list->scroller().get_window()->gobj()));
    GdkDevice* mouse = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    gdk_event_set_device(ev, mouse);
    gdk_event_set_source_device(ev, mouse);
    gboolean handled = FALSE;
    // Emitting the signal directly runs the handler synchronously, without the main loop. The
    // `handled` result is not checked.
    g_signal_emit_by_name(screen->list->scroller().gobj(), "scroll-event", ev, &handled);
    gdk_event_free(ev);
  }
};

TEST_F(PullToRefreshTest, KeysRefreshTheShownList) {
  struct Case {
    const char* what;
    guint key;
    GdkModifierType state;
  };
  const Case cases[] = {{"F5", GDK_KEY_F5, GdkModifierType(0)},
                        {"Ctrl+R", GDK_KEY_r, GDK_CONTROL_MASK},
                        {"Ctrl+Shift+R", GDK_KEY_R, GdkModifierType(GDK_CONTROL_MASK | GDK_SHIFT_MASK)}};
  int expected = 0;
  for (const auto& c : cases) {
    pressKey(h.window(), c.key, c.state);
    EXPECT_EQ(screen->refreshes, ++expected) << c.what;
    EXPECT_TRUE(screen->list->refreshing()) << c.what;
    // Asking again while it runs starts nothing.
    pressKey(h.window(), c.key, c.state);
    EXPECT_EQ(screen->refreshes, expected) << c.what;
    // The checks that follow rely on completing the task ending the refresh at once, with no
    // settle in between.
    screen->pending.setValue();
    EXPECT_FALSE(screen->list->refreshing()) << c.what;
  }
  // R alone is only a letter.
  pressKey(h.window(), GDK_KEY_r);
  EXPECT_EQ(screen->refreshes, expected);
}

TEST_F(PullToRefreshTest, KeysIgnoredWhenTheListIsNotInFront) {
  DialogAction<bool> yes{"Ha", true, ActionStyle::text, {}};
  (void)showDialog(h.frame(), {"Savol", "Davom etasizmi?", nullptr, {yes}});
  settle();
  pressKey(h.window(), GDK_KEY_r, GDK_CONTROL_MASK);
  EXPECT_EQ(screen->refreshes, 0) << "a dialog is open";
  h.frame().dismissTopModal();
  settle(250);

  (void)h.navigator().push(new Screen("Boshqa"));
  settle(300);
  pressKey(h.window(), GDK_KEY_F5);
  EXPECT_EQ(screen->refreshes, 0) << "another screen is on top";
  h.navigator().pop();
  settle(300);
  pressKey(h.window(), GDK_KEY_F5);
  EXPECT_EQ(screen->refreshes, 1);
}

TEST_F(PullToRefreshTest, PullingPastTheTopRefreshes) {
  // One notch and a pause: not far enough; the indicator goes back.
  wheel(GDK_SCROLL_UP);
  settle(400);
  EXPECT_EQ(screen->refreshes, 0);
  // These three notches come with no pause between them, so they add up to a pull far enough to
  // start one refresh.
  for (int i = 0; i < 3; ++i) wheel(GDK_SCROLL_UP);
  EXPECT_EQ(screen->refreshes, 1);
  screen->pending.setValue();

  // Away from the top, the wheel only scrolls.
  auto adj = screen->list->scroller().get_vadjustment();
  // If the range were 200 or less, set_value would clamp the position and the list could still sit
  // at the top.
  ASSERT_GT(adj->get_upper() - adj->get_page_size(), 200);
  adj->set_value(200);
  for (int i = 0; i < 5; ++i) wheel(GDK_SCROLL_UP);
  EXPECT_EQ(screen->refreshes, 1);
}

}  // namespace
}  // namespace vm::test
