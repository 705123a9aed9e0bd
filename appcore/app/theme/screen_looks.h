#pragma once
// The looks the screens share, as classes of the theme's stylesheet: tones,
// cards and tiles, pills, badges, chips, fields, bubbles. A screen names what
// a thing is; the colours come from here, so a theme switch restyles it.

#include <string>

#include "toolkit/theme_tokens.h"

namespace vm {

// The rules for the screens' looks in theme `t`.
std::string screenLooks(const ThemeData& t);

}  // namespace vm
