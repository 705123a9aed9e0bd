#include "features/auth/auth_widgets.h"

#include "toolkit/style.h"

namespace vm {

Gtk::Label* textLine(const std::string& text, const char* role) {
  auto* l = Gtk::manage(new Gtk::Label(text));
  addClass(*l, role);
  l->set_xalign(0);
  l->set_line_wrap(true);
  return l;
}

Gtk::Label* _Label(const std::string& text) {
  auto* l = textLine(text, "title-small");
  setWidgetCss(*l, "font-weight: 600;");
  return l;
}

Gtk::Label* errorLine() {
  auto* l = Gtk::manage(new Gtk::Label());
  l->set_xalign(0);
  l->set_line_wrap(true);
  setWidgetCss(*l, "color: " + Argb(0xFFDC2626).css() + "; font-weight: 600;");
  l->set_no_show_all(true);
  return l;
}

}  // namespace vm
