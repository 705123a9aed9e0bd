#include "core/widgets/tinted_square.h"

#include "toolkit/icon.h"

namespace vm {

namespace {
Gtk::Widget* square(Gtk::Widget* child, Argb color, int size, double radius, double tint) {
  auto* box = Gtk::manage(new Gtk::Box());
  box->set_size_request(size, size);
  box->set_halign(Gtk::ALIGN_START);
  box->set_valign(Gtk::ALIGN_CENTER);
  setWidgetCss(*box, "border-radius: " + std::to_string(int(radius)) +
                         "px; background-color: " + color.withOpacity(tint).css() + ";");
  child->set_halign(Gtk::ALIGN_CENTER);
  child->set_valign(Gtk::ALIGN_CENTER);
  box->pack_start(*child, Gtk::PACK_EXPAND_WIDGET);
  return box;
}
}  // namespace

Gtk::Widget* tintedIcon(const std::string& icon, Argb color, int size, double iconSize, double radius, double tint) {
  return square(Gtk::manage(new Icon(icon, iconSize, color)), color, size, radius, tint);
}

Gtk::Widget* tintedText(const std::string& text, Argb color, int size, double fontSize, double radius, double tint) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  setWidgetCss(*label, "color: " + color.css() + "; font-weight: 700; font-size: " + std::to_string(int(fontSize)) +
                           "px;");
  return square(label, color, size, radius, tint);
}

}  // namespace vm
