/*
 * Pill: the styling class and tone go on the box itself, followed by an optional icon and then the
 * label.
 */
#include "core/widgets/status_pill.h"

#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

StatusPill::StatusPill(const std::string& label, Argb color, std::optional<std::string> icon)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 0) {
  addClass(*this, "status-pill");
  setTone(*this, color);
  set_halign(Gtk::ALIGN_START);
  set_valign(Gtk::ALIGN_CENTER);
  // An empty icon string counts the same as no icon.
  if (icon && !icon->empty()) {
    auto* glyph = Gtk::manage(new Icon(*icon, 13));
    glyph->set_margin_end(5);
    pack_start(*glyph, Gtk::PACK_SHRINK);
  }
  auto* text = Gtk::manage(new Gtk::Label(label));
  text->set_valign(Gtk::ALIGN_CENTER);
  pack_start(*text, Gtk::PACK_SHRINK);
  show_all();
}

}  // namespace vm
