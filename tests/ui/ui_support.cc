#include "ui/ui_support.h"

namespace vm::test {

void pressKey(Gtk::Window& w, guint keyval, GdkModifierType state) {
  GdkEvent* ev = gdk_event_new(GDK_KEY_PRESS);
  ev->key.window = GDK_WINDOW(g_object_ref(w.get_window()->gobj()));
  ev->key.send_event = TRUE;
  ev->key.time = GDK_CURRENT_TIME;
  ev->key.keyval = keyval;
  ev->key.state = state;
  GdkDisplay* display = gdk_window_get_display(ev->key.window);
  GdkSeat* seat = gdk_display_get_default_seat(display);
  gdk_event_set_device(ev, gdk_seat_get_keyboard(seat));
  gtk_main_do_event(ev);
  gdk_event_free(ev);
}

}  // namespace vm::test
