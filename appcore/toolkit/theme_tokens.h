#pragma once
// The theme's values (colours, radii, type scale) that widgets draw with. The
// app's theme builds them and makes them current; the toolkit only reads them.

#include <sigc++/sigc++.h>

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
  Argb focusRing;  // round the control that has the keyboard focus; clear on either page
  Argb errorLine = 0xFFDC2626;
  double focusLineWidth = 1.6, errorLineWidth = 1.2;

  Argb textColor(const TextStyle& s) const { return s.muted ? mutedText : mainText; }
};

// The theme in use now, for custom drawing; the light theme's values until one is set.
const ThemeData& currentTheme();
void setCurrentTheme(const ThemeData& t);
// Emitted once the theme made current has its stylesheet in place: the one
// signal a widget with a rule worked out from the theme listens to.
sigc::signal<void()>& themeApplied();

// ` line_height="1.4"` for a Pango <span> in this style, or "" when the font's
// own applies (GTK 3 stylesheets cannot set line height).
std::string lineHeightAttr(const TextStyle& s);

// The brand shadow, for custom-drawn cards.
struct Shadow {
  Argb color;
  double dx, dy, blur, spread;
};
struct AppShadows {
  static constexpr Shadow brand{Argb(0x471D4ED8), 0, 12, 24, 0};  // 0xFF1D4ED8 at 28 %
};

}  // namespace vm
