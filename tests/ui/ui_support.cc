#include "ui/ui_support.h"

#include "toolkit/palette.h"

namespace vm::test {

namespace {
// Keys reach the window that has the keyboard. Other test programs on the same
// display may hold it; without it GTK marks no widget as focused, and moving
// the focus on from a button lands on that button again.
void takeKeyboard(Gtk::Window& w) {
  if (w.has_toplevel_focus()) return;
  GdkEvent* ev = gdk_event_new(GDK_FOCUS_CHANGE);
  ev->focus_change.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
  ev->focus_change.send_event = TRUE;
  ev->focus_change.in = TRUE;
  GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(ev->focus_change.window));
  gdk_event_set_device(ev, gdk_seat_get_keyboard(seat));
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}
}  // namespace

std::string toneOf(Argb color) {
  const char* name = toneName(color);
  return name ? name : color.css();
}

void pressKey(Gtk::Window& w, guint keyval, GdkModifierType state) {
  takeKeyboard(w);
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  ev->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.keyval = keyval;
  ev->key.state = state;
  GdkDisplay* display = gdk_window_get_display(ev->key.window);
  // Key bindings (Tab, arrows) are looked up by the key, not by its symbol.
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval, &keys, &n) && n > 0) {
    ev->key.hardware_keycode = guint16(keys[0].keycode);
    ev->key.group = guint8(keys[0].group);
  }
  g_free(keys);
  GdkSeat* seat = gdk_display_get_default_seat(display);
  gdk_event_set_device(ev, gdk_seat_get_keyboard(seat));
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

void typeKeys(Gtk::Window& w, const std::string& text) {
  for (const gchar* p = text.c_str(); *p; p = g_utf8_next_char(p)) pressKey(w, gdk_unicode_to_keyval(g_utf8_get_char(p)));
}

}  // namespace vm::test
