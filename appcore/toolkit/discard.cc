/*
 * Hides a widget, detaches it from its parent and deletes it on an idle turn, one child at a time
 * for discardChildren.
 */
#include "toolkit/discard.h"

namespace vm {

void discard(Gtk::Widget& w) {
  w.hide();
  if (Gtk::Container* parent = w.get_parent()) parent->remove(w);
  Gtk::Widget* gone = &w;
  Glib::signal_idle().connect_once([gone] { delete gone; });
}

void discardChildren(Gtk::Container& c) {
  for (Gtk::Widget* w : c.get_children()) discard(*w);
}

}  // namespace vm
