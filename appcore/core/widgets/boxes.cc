/*
 * Builds managed boxes; listColumn adds a fixed width, centring and the list margins.
 */
#include "core/widgets/boxes.h"

#include "toolkit/style.h"

namespace vm {

Gtk::Box* vbox(int spacing) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing)); }
Gtk::Box* hbox(int spacing) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing)); }

Gtk::Box* listColumn(int width, int spacing) {
  Gtk::Box* column = vbox(spacing);
  // A height of -1 leaves the column's height to its content.
  column->set_size_request(width, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_margin_start(20);
  column->set_margin_end(20);
  column->set_margin_top(8);
  column->set_margin_bottom(24);
  return column;
}

}  // namespace vm
