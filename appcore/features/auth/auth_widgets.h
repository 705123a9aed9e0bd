#pragma once
// Pieces the sign-in screens share.

#include <gtkmm.h>

#include <string>

namespace vm {

// A line of text in a type role of the theme, aligned to the start.
Gtk::Label* textLine(const std::string& text, const char* role);
namespace auth {
// The caption above a sign-in field.
Gtk::Label* Label(const std::string& text);
}  // namespace auth
// The red error line under a password form.
Gtk::Label* errorLine();

}  // namespace vm
