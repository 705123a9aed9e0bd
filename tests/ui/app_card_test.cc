/*
 * Checks AppCard in three ways. A card given an action takes taps from the pointer and from Return
 * and Space once it is focused. A card without an action takes no focus and leaves presses
 * unhandled. A colour given to the constructor replaces the theme's card background.
 */
#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "core/widgets/app_card.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

TEST(AppCard, TapActionFromPointerAndKeyboard) {
  int taps = 0;
  auto* card = new AppCard(new Gtk::Label("Davomat"), 16, [&] { ++taps; });
  TestWindow win(card);
  press(*findText(*win.window, "Davomat"));
  EXPECT_EQ(taps, 1);
  ASSERT_TRUE(card->get_can_focus());
  card->grab_focus();
  // Return and Space each count as one tap, so with the pointer press the count reaches 3.
  pressKey(*win.window, GDK_KEY_Return);
  pressKey(*win.window, GDK_KEY_space);
  EXPECT_EQ(taps, 3);
}

TEST(AppCard, WithoutAnActionItIsInert) {
  auto* card = new AppCard(new Gtk::Label("Ma'lumot"), 16);
  TestWindow win(card);
  EXPECT_FALSE(card->tappable());
  EXPECT_FALSE(card->get_can_focus());
  // A press is not taken: it goes on to whatever holds the card.
  GdkEvent* ev = gdk_event_new(GDK_BUTTON_PRESS);
  // A bare button-1 press is sent straight to the signal. handled starts TRUE so that only the
  // card's own answer can make it false.
  ev->button.button = 1;
  gboolean handled = TRUE;
  g_signal_emit_by_name(card->gobj(), "button-press-event", ev, &handled);
  gdk_event_free(ev);
  EXPECT_FALSE(handled);
}

// A given colour wins over the stylesheet's card colour; without one the card takes the theme's.
TEST(AppCard, GivenColourOverTheThemesCard) {
  applyTheme(true);
  auto* plain = new AppCard(new Gtk::Label("Oddiy"));
  TestWindow plainWin(plain);
  // The given colour is passed fourth, after the padding and an empty action.
  const Argb given(0xFF16A34A);
  auto* card = new AppCard(new Gtk::Label("Ichida"), 20, {}, given);
  TestWindow win(card);
  auto background = [](Gtk::Widget& w) {
    auto ctx = w.get_style_context();
    GdkRGBA* c = nullptr;
    gtk_style_context_get(ctx->gobj(), gtk_style_context_get_state(ctx->gobj()), "background-color", &c, nullptr);
    Gdk::RGBA out;
    out.set_rgba(c->red, c->green, c->blue, c->alpha);
    gdk_rgba_free(c);
    return out;
  };
  // Only the blue channel is compared, within 0.01, against the dark theme's card colour, since
  // the stylesheet value is read back as floating-point.
  EXPECT_NEAR(background(*plain).get_blue(), AppTheme::dark().card.b(), 0.01);
  EXPECT_EQ(background(*card).to_string(), given.rgba().to_string());
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
