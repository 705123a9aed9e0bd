#pragma once
// Labels in the type scale's roles: the stylesheet's class for size, weight
// and colour, and the role's line height (which only Pango markup can set).

#include <gtkmm.h>

#include <string>

namespace vm {

enum class TextRole { titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge };

// A managed label in `role`; `centered` wraps and centres its lines.
Gtk::Label* roleLabel(const std::string& text, TextRole role, bool centered = false);
// Sets the text of a label made by roleLabel.
void setRoleText(Gtk::Label& label, const std::string& text, TextRole role);

}  // namespace vm
