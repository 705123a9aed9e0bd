#pragma once
// The fixed colours the screens share, the same in light and dark (the theme's
// surfaces and texts are in theme_tokens.h).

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

}  // namespace vm::palette
