#pragma once
// The two themes, built by one builder from the brand colours, and the
// stylesheet generated from them.

#include <string>

#include "toolkit/style.h"

namespace vm {

struct TextStyle {
  double size;
  int weight;
  double letterSpacing = 0;  // 0: none
  double lineHeight = 0;     // 0: the font's own
  bool muted = false;        // muted text colour instead of the main one
};

struct ThemeData {
  bool dark = false;
  // Scheme
  Argb seed, primary, onPrimary, primaryContainer, onPrimaryContainer, secondary, onSecondary, secondaryContainer,
      onSecondaryContainer, tertiary, surface, onSurface, surfaceVariant, onSurfaceVariant, error, onError,
      errorContainer, outline, outlineVariant, inverseSurface, onInverseSurface, inversePrimary;
  // Program colours
  Argb pageBackground, card, mainText, mutedText, fieldIcon, divider, fieldFill, outlinedButtonLine;
  Argb cardBorder;  // the line round .vm-card and above .vm-bottom-nav
  Argb scrim, shadow;

  // Type scale
  TextStyle displaySmall, headlineMedium, headlineSmall, titleLarge, titleMedium, titleSmall, bodyLarge, bodyMedium,
      bodySmall, labelLarge;

  // Component defaults
  double cardRadius = 18, fieldRadius = 14, buttonRadius = 14, buttonHeight = 54, sheetRadius = 24,
         messageBarRadius = 14, titleBarTitleSize = 20;
  int titleBarTitleWeight = 700;
  Argb messageBarBackground = 0xFF0F172A;
  Argb messageBarText = 0xFFFFFFFF;
  Argb messageBarAction;  // light in both themes, as the bar is dark in both
  Argb filledButton = 0xFF1D4ED8;
  Argb onFilledButton = 0xFFFFFFFF;
  Argb textButton = 0xFF1D4ED8;
  Argb focusLine = 0xFF1D4ED8;
  Argb errorLine = 0xFFDC2626;
  double focusLineWidth = 1.6, errorLineWidth = 1.2;

  Argb textColor(const TextStyle& s) const { return s.muted ? mutedText : mainText; }
};

class AppTheme {
 public:
  static ThemeData light();
  static ThemeData dark();
  // The stylesheet for the whole program in this theme.
  static std::string css(const ThemeData& t);

  // The theme in use now, for custom drawing.
  static const ThemeData& current();
  static void setCurrent(const ThemeData& t);
};

// ` line_height="1.4"` for a Pango <span> in this style, or "" when the font's
// own applies (GTK 3 stylesheets cannot set line height).
std::string lineHeightAttr(const TextStyle& s);

// Builds the theme, makes it current, loads its stylesheet into the one
// program-wide provider (application priority, default screen) and tells GTK's
// own widgets which variant to draw.
void applyTheme(bool dark);

// The brand shadow, for custom-drawn cards.
struct Shadow {
  Argb color;
  double dx, dy, blur, spread;
};
struct AppShadows {
  static constexpr Shadow brand{Argb(0x471D4ED8), 0, 12, 24, 0};  // 0xFF1D4ED8 at 28 %
};

}  // namespace vm
