/*
 * Builds a fixed-size square box, tinted through a stylesheet class and a tone colour, with an
 * icon or a bold label centred in it; both public builders hand their managed child to one shared
 * helper.
 */
#include "core/widgets/tinted_square.h"

#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
// The box is aligned to the start and the centre, so a larger parent keeps it at size × size; the
// child expands to fill it.
Gtk::Widget* square(Gtk::Widget* child, Argb color, int size, Tint tint) {
  auto* box = Gtk::manage(new Gtk::Box());
  box->set_size_request(size, size);
  box->set_halign(Gtk::ALIGN_START);
  box->set_valign(Gtk::ALIGN_CENTER);
  addClass(*box, tint == Tint::soft ? "tinted-square-soft" : "tinted-square");
  setTone(*box, color);
  child->set_halign(Gtk::ALIGN_CENTER);
  child->set_valign(Gtk::ALIGN_CENTER);
  box->pack_start(*child, Gtk::PACK_EXPAND_WIDGET);
  return box;
}
}  // namespace

Gtk::Widget* tintedIcon(const std::string& icon, Argb color, int size, double iconSize, Tint tint) {
  return square(Gtk::manage(new Icon(icon, iconSize)), color, size, tint);
}

Gtk::Widget* tintedText(const std::string& text, Argb color, int size, double fontSize, Tint tint) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  setTextLook(*label, fontSize, 700);
  return square(label, color, size, tint);
}

}  // namespace vm
