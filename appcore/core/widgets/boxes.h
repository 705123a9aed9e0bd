#pragma once
// Small layout helpers: managed boxes and spacing round a widget.

#include <gtkmm.h>

namespace vm {

Gtk::Box* vbox(int spacing = 0);
Gtk::Box* hbox(int spacing = 0);

// Spacing on every side, or per side.
template <typename W>
W* padded(W* w, int all) {
  w->set_margin_start(all);
  w->set_margin_end(all);
  w->set_margin_top(all);
  w->set_margin_bottom(all);
  return w;
}
template <typename W>
W* padded(W* w, int horizontal, int vertical) {
  w->set_margin_start(horizontal);
  w->set_margin_end(horizontal);
  w->set_margin_top(vertical);
  w->set_margin_bottom(vertical);
  return w;
}

// A centred column `width` wide holding a scrolled list: 20 at the sides,
// 8 above and 24 below.
Gtk::Box* listColumn(int width, int spacing);

}  // namespace vm
