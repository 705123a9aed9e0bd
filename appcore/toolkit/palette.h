#pragma once
// The fixed colours the screens share, the same in light and dark (the theme's
// surfaces and texts are in theme_tokens.h).

#include <string>

#include "toolkit/style.h"

namespace vm::palette {

inline constexpr Argb kBlue{0xFF1D4ED8};       // the brand: primary actions, selection
inline constexpr Argb kRed{0xFFDC2626};        // errors and destructive actions
inline constexpr Argb kGreen{0xFF16A34A};
inline constexpr Argb kAmber{0xFFF59E0B};
inline constexpr Argb kTeal{0xFF0FB5A6};
inline constexpr Argb kWhite{0xFFFFFFFF};
inline constexpr Argb kSlate400{0xFF94A3B8};  // muted marks and captions
inline constexpr Argb kSlate500{0xFF64748B};  // secondary text
inline constexpr Argb kBrightBlue{0xFF2563EB};

// The accent colours by the name of their class in the stylesheet
// ("tone-success"). A tone sets the text colour; icons, and the tinted
// surfaces of the look classes, take theirs from it.
struct Tone {
  const char* name;
  Argb color;
};
inline constexpr Tone kTones[] = {
    {"brand", kBlue},   {"success", kGreen},   {"warning", kAmber},    {"danger", kRed},          {"teal", kTeal},
    {"neutral", kSlate500}, {"muted", kSlate400}, {"white", kWhite}, {"bright-blue", kBrightBlue},
};

}  // namespace vm::palette

namespace vm {

// The name of the tone whose colour `color` is ("success"), or null when it is
// none of them.
const char* toneName(Argb color);

// Gives `w` the tone of `color` in place of any it had: its class when the
// colour is one of the tones, otherwise a rule of its own (a colour the
// service chose).
void setTone(Gtk::Widget& w, Argb color);

}  // namespace vm
