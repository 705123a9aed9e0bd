#pragma once
// A rounded square tinted with a colour, holding an icon or a short text in
// that colour: the badge-like lead of tiles, stat cards and day rows.

#include <gtkmm.h>

#include <string>

#include "toolkit/style.h"

namespace vm {

// `tint` is the fill's opacity.
Gtk::Widget* tintedIcon(const std::string& icon, Argb color, int size, double iconSize, double radius = 12,
                        double tint = 0.12);
Gtk::Widget* tintedText(const std::string& text, Argb color, int size, double fontSize, double radius = 12,
                        double tint = 0.12);

}  // namespace vm
