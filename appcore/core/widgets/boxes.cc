#include "core/widgets/boxes.h"

#include "toolkit/style.h"

namespace vm {

Gtk::Box* vbox(int spacing) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing)); }
Gtk::Box* hbox(int spacing) { return Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing)); }

Gtk::Label* styledLabel(const std::string& text, const std::string& css) {
  auto* l = Gtk::manage(new Gtk::Label(text));
  l->set_xalign(0);
  if (!css.empty()) setWidgetCss(*l, css);
  return l;
}

}  // namespace vm
