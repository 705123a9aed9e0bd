#pragma once
// The two themes, built by one builder from the brand colours, and the
// stylesheet generated from them. The values themselves live in the
// toolkit's theme tokens, which its widgets draw with.

#include <string>

#include "toolkit/theme_tokens.h"

namespace vm {

class AppTheme {
 public:
  static ThemeData light();
  static ThemeData dark();
  // The stylesheet for the whole program in this theme.
  static std::string css(const ThemeData& t);

  // The theme in use now, for custom drawing (the same as currentTheme()).
  static const ThemeData& current() { return currentTheme(); }
  static void setCurrent(const ThemeData& t) { setCurrentTheme(t); }
};

// Builds the theme, makes it current, loads its stylesheet into the one
// program-wide provider (application priority, default screen) and tells GTK's
// own widgets which variant to draw.
void applyTheme(bool dark);

}  // namespace vm
