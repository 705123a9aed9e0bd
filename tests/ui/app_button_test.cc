#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "core/widgets/chat_composer.h"
#include "features/attendance/busy_button.h"
#include "toolkit/app_button.h"
#include "toolkit/busy_state.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

TEST(AppButton, BusyIgnoresPressesAndKeepsItsSize) {
  int presses = 0, laterHandlers = 0;
  auto* column = new Gtk::Box(Gtk::ORIENTATION_VERTICAL);
  AppButton* button = nullptr;
  // A submit that marks the button busy while its request runs.
  button = Gtk::manage(new AppButton(AppButton::Kind::filled, "Kirish", "login", [&] {
    ++presses;
    button->setBusy(true);
  }));
  button->signal_clicked().connect([&] { ++laterHandlers; });
  column->pack_start(*button, Gtk::PACK_SHRINK);
  TestWindow win(column);
  settle();
  const int w = button->get_allocated_width(), h = button->get_allocated_height();

  press(*findButton(*win.window, "Kirish"));
  settle();
  EXPECT_TRUE(button->busy());
  // Still found by its label, which stays in place unseen.
  Gtk::Button* again = findButton(*win.window, "Kirish");
  ASSERT_EQ(again, button);
  press(*again);
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(laterHandlers, 1);
  EXPECT_EQ(button->get_allocated_width(), w);
  EXPECT_EQ(button->get_allocated_height(), h);

  button->setBusy(false);
  press(*button);
  EXPECT_EQ(presses, 2);
}

bool readAsBusy(Gtk::Widget& w) {
  AtkStateSet* set = atk_object_ref_state_set(gtk_widget_get_accessible(w.gobj()));
  bool busy = atk_state_set_contains_state(set, ATK_STATE_BUSY);
  g_object_unref(set);
  return busy;
}

// Each kind of busy control: no presses and read as busy while it works, its
// size kept, and afterwards as sensitive as before, with the focus back on
// it if it had the focus and nothing else took it meanwhile.
TEST(BusyControls, TakeNoPressesSayBusyAndGiveTheFocusBack) {
  struct Case {
    const char* what;
    std::function<Gtk::Widget*()> build;           // what goes in the window
    std::function<Gtk::Widget&(Gtk::Widget&)> control;
    std::function<void(Gtk::Widget&, bool)> setBusy;
  };
  auto self = [](Gtk::Widget& w) -> Gtk::Widget& { return w; };
  const Case cases[] = {
      {"a program button", [] { return new AppButton(AppButton::Kind::filled, "Kirish"); }, self,
       [](Gtk::Widget& w, bool b) { static_cast<AppButton&>(w).setBusy(b); }},
      {"the check-in button", [] { return new BusyButton("Ishni boshlash", "fingerprint"); }, self,
       [](Gtk::Widget& w, bool b) { static_cast<BusyButton&>(w).setBusy(b); }},
      {"a chat's send button",
       [] { return new ChatComposer("Xabar yozing", ChatComposer::BusyLook::ring, [] {}); },
       [](Gtk::Widget& w) -> Gtk::Widget& { return static_cast<ChatComposer&>(w).sendButton(); },
       [](Gtk::Widget& w, bool b) { static_cast<ChatComposer&>(w).setBusy(b); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* column = new Gtk::Box(Gtk::ORIENTATION_VERTICAL);
    Gtk::Widget* built = c.build();
    auto* other = new Gtk::Entry();
    column->pack_start(*Gtk::manage(built), Gtk::PACK_SHRINK);
    column->pack_start(*Gtk::manage(other), Gtk::PACK_SHRINK);
    TestWindow win(column);
    settle();
    Gtk::Widget& control = c.control(*built);
    control.set_can_focus(true);
    const int width = control.get_allocated_width(), height = control.get_allocated_height();

    // Pressed from the keyboard: busy while the request runs, then back in focus.
    control.grab_focus();
    c.setBusy(*built, true);
    settle();
    EXPECT_FALSE(control.is_sensitive());
    EXPECT_TRUE(readAsBusy(control));
    EXPECT_EQ(control.get_allocated_width(), width);
    EXPECT_EQ(control.get_allocated_height(), height);
    c.setBusy(*built, false);
    EXPECT_TRUE(control.is_sensitive());
    EXPECT_FALSE(readAsBusy(control));
    EXPECT_EQ(win.window->get_focus(), &control);

    // The user went on to another field meanwhile: the focus stays there.
    c.setBusy(*built, true);
    other->grab_focus();
    c.setBusy(*built, false);
    EXPECT_EQ(win.window->get_focus(), other);

    // Insensitive before it was busy: insensitive after.
    control.set_sensitive(false);
    c.setBusy(*built, true);
    EXPECT_TRUE(readAsBusy(control));
    c.setBusy(*built, false);
    EXPECT_FALSE(control.is_sensitive());
  }
}

// Filled and outlined take the width they are given and the stylesheet's height;
// text and tonal keep their own width.
TEST(AppButton, KindsTakeTheirShape) {
  applyTheme(false);
  struct Case {
    AppButton::Kind kind;
    const char* cssClass;
    bool fullWidth;
    int height;  // 0: not fixed
  };
  const Case cases[] = {
      {AppButton::Kind::filled, "filled", true, 54},
      {AppButton::Kind::outlined, "outlined", true, 54},
      {AppButton::Kind::text, "text", false, 0},
      {AppButton::Kind::tonal, "tonal", false, 0},
  };
  for (const auto& c : cases) {
    auto* column = new Gtk::Box(Gtk::ORIENTATION_VERTICAL);
    column->set_size_request(400, -1);
    column->set_halign(Gtk::ALIGN_START);
    auto* button = Gtk::manage(new AppButton(c.kind, "Saqlash", "check_circle"));
    column->pack_start(*button, Gtk::PACK_SHRINK);
    TestWindow win(column);
    settle();
    EXPECT_TRUE(button->get_style_context()->has_class(c.cssClass)) << c.cssClass;
    EXPECT_EQ(button->get_allocated_width() == 400, c.fullWidth) << c.cssClass << " " << button->get_allocated_width();
    if (c.height) {
      EXPECT_EQ(button->get_allocated_height(), c.height) << c.cssClass;
    }
    EXPECT_NE(findIcon(*button, "check_circle"), nullptr) << c.cssClass;
  }
}

}  // namespace
}  // namespace vm::test
