/*
 * Makes wrapped, start-aligned labels for the sign-in screens: plain lines in a theme role, bold
 * field captions, and an error line.
 */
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

namespace auth {

Gtk::Label* Label(const std::string& text) {
  auto* l = textLine(text, "title-small");
  setTextLook(*l, 0, 600);
  return l;
}

}  // namespace auth

Gtk::Label* errorLine() {
  auto* l = Gtk::manage(new Gtk::Label());
  l->set_xalign(0);
  l->set_line_wrap(true);
  addClass(*l, "error-text");
  setTextLook(*l, 0, 600);
  // Kept out of show_all, so the line stays hidden until a caller shows it.
  l->set_no_show_all(true);
  return l;
}

}  // namespace vm
