#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "toolkit/app_button.h"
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
