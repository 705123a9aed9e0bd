#pragma once
// Labels in the type scale's roles: the stylesheet's class for size, weight
// and colour, and the role's line height (which only Pango markup can set).

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

enum class TextRole { titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium, bodySmall, labelLarge };

// A managed label in `role`; `centered` wraps and centres its lines.
Gtk::Label* roleLabel(const std::string& text, TextRole role, bool centered = false);
// Sets the text of a label made by roleLabel.
void setRoleText(Gtk::Label& label, const std::string& text, TextRole role);

// A managed label in its own size and weight, in `color` when given (else the
// text colour of where it stands).
Gtk::Label* styledLabel(const std::string& text, double size, int weight, std::optional<Argb> color = std::nullopt);

}  // namespace vm
