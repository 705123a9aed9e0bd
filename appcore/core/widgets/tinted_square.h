#pragma once
// A rounded square tinted with a colour, holding an icon or a short text in
// that colour: the badge-like lead of tiles, stat cards and day rows.

#include <gtkmm.h>

#include <string>

#include "toolkit/style.h"

namespace vm {

// The fill: the colour at 12 %, or at 10 % when soft (.tinted-square,
// .tinted-square-soft); corners of 12.
enum class Tint { normal, soft };
Gtk::Widget* tintedIcon(const std::string& icon, Argb color, int size, double iconSize, Tint tint = Tint::normal);
Gtk::Widget* tintedText(const std::string& text, Argb color, int size, double fontSize, Tint tint = Tint::normal);

}  // namespace vm
