/*
 * Derives the light and dark themes and turns the chosen one into a GTK stylesheet. Each theme
 * starts from a fixed set of brand colours, and build() fills in the rest from tonal palettes.
 * These palettes come from converting colours to CIELAB LCh and walking their lightness, shrinking
 * chroma until each colour fits in sRGB. css() writes named colours and then rules from a
 * ThemeData. applyTheme() publishes the theme, sets the toolkit's dark preference, reloads one
 * shared CSS provider, emits themeApplied and redraws every toplevel.
 */
#include "app/theme/app_theme.h"

#include <glib.h>

#include <algorithm>
#include <cmath>

#include "app/theme/css_sheet.h"
#include "app/theme/screen_looks.h"
#include "app/theme/theme_controller.h"

namespace vm {

namespace {

// ---- Tonal palettes -------------------------------------------------------
// Material's HCT tone is CIELAB L*, so tones here are exact; hue and chroma are
// taken from CIELAB LCh instead of CAM16 (a close approximation), and chroma is
// lowered until the colour fits in sRGB, as HCT's solver does.

struct Lch {
  // l is lightness from 0 to 100, c is chroma from 0 up, and h is the hue that toLch places in [0,
  // 360).
  double l, c, h;  // h in degrees
};

// This is the sRGB transfer curve from an encoded channel on a 0..1 scale to linear light, with
// the standard's straight segment near black. fromLinear below is its inverse.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// The D65 white point in XYZ, with Y normalised to 1. kEps is CIELAB's 6/29 threshold.
constexpr double kXn = 0.95047, kYn = 1.0, kZn = 1.08883;
constexpr double kEps = 6.0 / 29.0;

// CIELAB's companding: a cube root above (6/29)^3, about 0.008856, and a straight line below it.
// labFInv undoes this, switching at 6/29 in the f domain.
double labF(double t) { return t > kEps * kEps * kEps ? std::cbrt(t) : t / (3 * kEps * kEps) + 4.0 / 29.0; }
double labFInv(double t) { return t > kEps ? t * t * t : 3 * kEps * kEps * (t - 4.0 / 29.0); }

// Relative luminance Y from linear sRGB. The weights are the same as the middle row of toLch's
// matrix, so a colour's luminance equals the y there.
double luminance(Argb c) {
  return 0.2126729 * toLinear(c.r()) + 0.7151522 * toLinear(c.g()) + 0.0721750 * toLinear(c.b());
}

// Goes from sRGB to linear, then to XYZ for D65, to Lab and to LCh. Chroma is the length of (a,
// b), and hue is atan2(b, a) in degrees. White gives l 100 with a and b at 0, so its chroma is 0
// and its hue reads 0.
Lch toLch(Argb c) {
  double r = toLinear(c.r()), g = toLinear(c.g()), b = toLinear(c.b());
  double x = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
  double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
  double z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
  double fx = labF(x / kXn), fy = labF(y / kYn), fz = labF(z / kZn);
  double l = 116 * fy - 16, a = 500 * (fx - fy), bb = 200 * (fy - fz);
  double h = std::atan2(bb, a) * 180 / M_PI;
  // atan2 yields -180 to 180, so negative hues are moved up; for example -30 becomes 330.
  if (h < 0) h += 360;
  return {l, std::hypot(a, bb), h};
}

// Linear sRGB of an LCh colour; false when it falls outside sRGB.
bool lchToLinear(const Lch& c, double rgb[3]) {
  // Reverses toLch's steps: Lab from LCh, XYZ through labFInv scaled by the white point, then the
  // inverse sRGB matrix.
  double hr = c.h * M_PI / 180;
  double fy = (c.l + 16) / 116, fx = fy + c.c * std::cos(hr) / 500, fz = fy - c.c * std::sin(hr) / 200;
  double x = kXn * labFInv(fx), y = kYn * labFInv(fy), z = kZn * labFInv(fz);
  rgb[0] = 3.2404542 * x - 1.5371385 * y - 0.4985314 * z;
  rgb[1] = -0.9692660 * x + 1.8760108 * y + 0.0415560 * z;
  rgb[2] = 0.0556434 * x - 0.2040259 * y + 1.0572252 * z;
  // A 1e-4 margin on each side keeps rounding noise at the gamut's edge from refusing colours that
  // fit. tone() clamps the channels afterwards.
  for (int i = 0; i < 3; ++i)
    if (rgb[i] < -1e-4 || rgb[i] > 1 + 1e-4) return false;
  return true;
}

// The colour of this hue and chroma at a tone (L*), chroma reduced to fit.
Argb tone(double hue, double chroma, double t) {
  // The ends are pinned: tone 0 is opaque black and tone 100 opaque white, whatever the hue or
  // chroma.
  if (t <= 0) return 0xFF000000;
  if (t >= 100) return 0xFFFFFFFF;
  double rgb[3];
  // When the colour is out of gamut, chroma is bisected between 0 and the asked value for 24
  // steps. lo stays the largest chroma known to fit, and chroma 0, a grey, always fits. The
  // interval shrinks to chroma / 2^24, under 4e-6 for a chroma of 58.
  if (!lchToLinear({t, chroma, hue}, rgb)) {
    double lo = 0, hi = chroma;
    for (int i = 0; i < 24; ++i) {
      double mid = (lo + hi) / 2;
      (lchToLinear({t, mid, hue}, rgb) ? lo : hi) = mid;
    }
    // rgb is computed again at lo, because the loop's last trial may have been an out-of-gamut
    // mid.
    lchToLinear({t, lo, hue}, rgb);
  }
  uint32_t v = 0xFF000000;
  for (int i = 0; i < 3; ++i) {
    // Each linear channel is clamped, encoded, clamped again and scaled to 0..255. Channel i is
    // shifted by 16 - 8i, so red lands in bits 16 to 23, under the 0xFF alpha set above.
    auto ch = uint32_t(std::lround(std::clamp(fromLinear(std::clamp(rgb[i], 0.0, 1.0)), 0.0, 1.0) * 255));
    v |= ch << (16 - 8 * i);
  }
  return v;
}

// A hue and a chroma. Called with a tone, it gives that tone's colour: primary(90) is a light tint
// of the hue and primary(10) a dark shade.
struct Palette {
  double hue, chroma;
  Argb operator()(double t) const { return tone(hue, chroma, t); }
};

// The WCAG contrast ratio, from 1 for equal luminance up to 21 for black on white (1.05 / 0.05).
// The order of a and b does not matter.
double contrast(Argb a, Argb b) {
  double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Text on a colour the table fixes: the palette's lightest or darkest tone,
// whichever reads better, since a fixed colour may sit at any tone.
Argb onColor(const Palette& p, Argb background) {
  // On a tie the light tone is chosen.
  Argb light = p(100), dark = p(10);
  return contrast(light, background) >= contrast(dark, background) ? light : dark;
}

// ---- The builder ----------------------------------------------------------

// What differs between the light and the dark theme.
struct Brand {
  // Chooses between the two tones of each pick() in build(), and selects the dark-only focus ring,
  // card border and stronger shadow.
  bool dark;
  Argb seed, primary, secondary, surface;
  Argb pageBackground, card;
  // Text, icon, line and field colours that pass into ThemeData unchanged.
  Argb mainText, mutedText, fieldIcon, divider, fieldFill, outlinedButtonLine;
};

// A zero letter spacing or line height means unset: textRule writes letter-spacing only when it is
// non-zero.
TextStyle text(double size, int weight, double letterSpacing = 0, double lineHeight = 0, bool muted = false) {
  return TextStyle{size, weight, letterSpacing, lineHeight, muted};
}

ThemeData build(const Brand& b) {
  // Fields that build() never assigns, such as errorLine, the radii, the button sizes and the
  // message-bar colours, keep the values of ThemeData's own initialisers.
  ThemeData t;
  t.dark = b.dark;

  // Material 3 "tonal spot" palettes from the seed; the chromas are Material's
  // CAM16 ones scaled to CIELAB's larger range.
  Lch seed = toLch(b.seed);
  // The error palette takes its hue from the default errorLine, so error tones share the hue of
  // the field error line.
  Lch err = toLch(t.errorLine);
  // These are chroma floors: a dull seed still gives a primary palette of chroma 58 or more, and
  // error gets 60 or more. The other palettes use fixed chromas, down to 5 and 10 for the neutral
  // ones.
  Palette primary{seed.h, std::max(seed.c, 58.0)};
  Palette secondary{toLch(b.secondary).h, 20};
  // Tertiary sits 60 degrees round the hue circle from the seed, and fmod keeps it below 360; a
  // seed hue of 330 gives 30.
  Palette tertiary{std::fmod(seed.h + 60, 360), 29};
  Palette neutral{seed.h, 5};
  Palette neutralVariant{seed.h, 10};
  Palette error{err.h, std::max(err.c, 60.0)};
  // pick(light, dark) returns the tone for the current variant: pick(90, 30) gives 90 in the light
  // theme and 30 in the dark one.
  auto pick = [&](double light, double dark) { return b.dark ? dark : light; };

  t.seed = b.seed;
  // The brand's primary and secondary are kept exactly; only their on-colours and containers come
  // from the palettes.
  t.primary = b.primary;
  // Text on primary is whichever of the palette's tones 100 and 10 contrasts more with the actual
  // brand primary, so it follows that colour rather than a fixed tone.
  t.onPrimary = onColor(primary, b.primary);
  t.primaryContainer = primary(pick(90, 30));
  t.onPrimaryContainer = primary(pick(10, 90));
  t.inversePrimary = primary(pick(80, 40));
  t.messageBarAction = primary(80);
  // The brand blue reads on a light page; on a dark one a light tone of it does.
  t.focusRing = b.dark ? primary(75) : b.primary;
  t.secondary = b.secondary;
  t.onSecondary = onColor(secondary, b.secondary);
  t.secondaryContainer = secondary(pick(90, 30));
  t.onSecondaryContainer = secondary(pick(10, 90));
  t.tertiary = tertiary(pick(40, 80));
  t.surface = b.surface;
  // onSurface and onSurfaceVariant reuse the brand's main and muted text, so each pair of names
  // gives the same colour.
  t.onSurface = b.mainText;
  t.surfaceVariant = neutralVariant(pick(90, 30));
  t.onSurfaceVariant = b.mutedText;
  t.error = error(pick(40, 80));
  // In the light theme onError is tone 100 on a tone-40 error; in the dark theme it is tone 20 on
  // a tone-80 error.
  t.onError = error(pick(100, 20));
  t.errorContainer = error(pick(90, 30));
  t.outline = b.divider;
  t.outlineVariant = neutralVariant(pick(80, 30));
  // Inverse surface swaps the variant's tones, 20 in the light theme and 90 in the dark one. The
  // tooltip rules use it.
  t.inverseSurface = neutral(pick(20, 90));
  t.onInverseSurface = neutral(pick(95, 20));

  t.pageBackground = b.pageBackground;
  t.card = b.card;
  t.mainText = b.mainText;
  t.mutedText = b.mutedText;
  t.fieldIcon = b.fieldIcon;
  t.divider = b.divider;
  t.fieldFill = b.fieldFill;
  t.outlinedButtonLine = b.outlinedButtonLine;
  // On a dark page a full-strength line round every card is too loud.
  t.cardBorder = b.dark ? b.divider.withOpacity(0.5) : b.divider;
  // The scrim is 40% black in both variants. The shadow is 12% black in the light theme and 45% in
  // the dark one, and the sheet, dialog and message bar rules use it.
  t.scrim = Argb(0xFF000000).withOpacity(0.4);
  t.shadow = Argb(0xFF000000).withOpacity(b.dark ? 0.45 : 0.12);

  // The type scale is given as size in px, weight, then letter spacing. The large headings are
  // tightened, the body styles get line heights, and medium and small body text is muted.
  t.displaySmall = text(32, 800, -0.5);
  t.headlineMedium = text(26, 800, -0.4);
  t.headlineSmall = text(22, 700, -0.3);
  t.titleLarge = text(18, 700);
  t.titleMedium = text(16, 600);
  t.titleSmall = text(14, 600);
  t.bodyLarge = text(15, 500, 0, 1.4);
  t.bodyMedium = text(14, 400, 0, 1.45, true);
  t.bodySmall = text(12.5, 400, 0, 1.4, true);
  t.labelLarge = text(14, 600);
  return t;
}

// ---- The stylesheet -------------------------------------------------------

using css::bare;
using css::Decl;
using css::px;
using css::Sheet;

// Writes one text role: size and weight always, letter spacing only when it is non-zero, then the
// colour textColor gives for the style. titleLarge (18, 700) yields font-size, font-weight and
// color only.
std::string textRule(const ThemeData& t, const TextStyle& s) {
  Decl d;
  d("font-size", px(s.size))("font-weight", std::to_string(s.weight));
  if (s.letterSpacing != 0) d("letter-spacing", px(s.letterSpacing));
  d("color", t.textColor(s));
  // The Decl becomes the returned string through its conversion.
  return d;
}

// The easing curve used by every transition in the sheet.
constexpr const char* kEase = "cubic-bezier(0.2, 0, 0, 1)";

}  // namespace

ThemeData AppTheme::light() {
  // Light and dark share the seed, so their palettes share hue and chroma; what differs is the
  // exact brand colours and the tones pick() selects.
  return build({.dark = false,
                .seed = 0xFF1D4ED8,
                .primary = 0xFF1D4ED8,
                .secondary = 0xFF0FB5A6,
                .surface = 0xFFFFFFFF,
                .pageBackground = 0xFFF6F8FC,
                .card = 0xFFFFFFFF,
                .mainText = 0xFF0F172A,
                .mutedText = 0xFF475569,
                .fieldIcon = 0xFF64748B,
                .divider = 0xFFE2E8F0,
                .fieldFill = 0xFFF1F5F9,
                .outlinedButtonLine = 0xFFCBD5E1});
}

ThemeData AppTheme::dark() {
  // The dark variant sets its own primary, so t.primary differs from the light one while the
  // primary palette built from the seed stays the same.
  return build({.dark = true,
                .seed = 0xFF1D4ED8,
                .primary = 0xFF3B6BF0,
                .secondary = 0xFF0FB5A6,
                .surface = 0xFF141C2E,
                .pageBackground = 0xFF0B1220,
                .card = 0xFF141C2E,
                .mainText = 0xFFFFFFFF,
                .mutedText = 0xFF94A3B8,
                .fieldIcon = 0xFF94A3B8,
                .divider = 0xFF334155,
                .fieldFill = 0xFF1C2740,
                .outlinedButtonLine = 0xFF475569});
}

namespace {
// Widgets drawn before the first applyTheme() see the light theme.
[[maybe_unused]] const bool kLightUntilApplied = (setCurrentTheme(AppTheme::light()), true);
}  // namespace

// Writes the whole sheet in order: colour definitions first, then rules grouped by widget, then
// the screens' own looks. A later rule wins over an earlier one of equal specificity.
std::string AppTheme::css(const ThemeData& t) {
  Sheet css;
  // Changes of background, image, shadow and colour ease over 150 ms. The button, entry, list row,
  // check, radio, switch, slider and scrollbar rules use this transition.
  const std::string transition = std::string("background-color 150ms ") + kEase + ", background-image 150ms " +
                                 kEase + ", box-shadow 150ms " + kEase + ", color 150ms " + kEase;
  // State layers: the content colour laid over the container, as Material does.
  const std::string hoverLayer = "image(alpha(currentColor, 0.08))";
  // The hover and press layers are 8% and 12% of the content colour, drawn as a background image.
  // This lets them sit on top of whatever background-color a button kind sets.
  const std::string pressLayer = "image(alpha(currentColor, 0.12))";

  // Named colours, for code that looks colours up or writes its own rules.
  struct Named {
    const char* name;
    Argb c;
  } named[] = {
      {"vm_primary", t.primary},
      {"vm_on_primary", t.onPrimary},
      {"vm_primary_container", t.primaryContainer},
      {"vm_on_primary_container", t.onPrimaryContainer},
      {"vm_secondary", t.secondary},
      {"vm_on_secondary", t.onSecondary},
      {"vm_secondary_container", t.secondaryContainer},
      {"vm_tertiary", t.tertiary},
      {"vm_surface", t.surface},
      {"vm_surface_variant", t.surfaceVariant},
      {"vm_error", t.error},
      {"vm_error_container", t.errorContainer},
      {"vm_outline", t.outline},
      {"vm_outline_variant", t.outlineVariant},
      {"vm_page", t.pageBackground},
      {"vm_card", t.card},
      {"vm_text", t.mainText},
      {"vm_muted", t.mutedText},
      {"vm_field_icon", t.fieldIcon},
      {"vm_divider", t.divider},
      {"vm_field_fill", t.fieldFill},
      {"vm_error_line", t.errorLine},
      {"theme_bg_color", t.pageBackground},
      {"theme_fg_color", t.mainText},
      {"theme_base_color", t.card},
      {"theme_text_color", t.mainText},
      {"theme_selected_bg_color", t.primary},
      {"theme_selected_fg_color", t.onPrimary},
      {"insensitive_fg_color", t.mutedText},
      {"borders", t.divider},
      {"placeholder_text_color", t.fieldIcon},
  };
  // Each entry becomes one @define-color line ahead of every rule, so later rules and the screen
  // looks can refer to these names. The theme_ entries fill GTK's usual names, such as
  // theme_bg_color.
  for (const auto& n : named) css.raw(std::string("@define-color ") + n.name + " " + n.c.css() + ";\n");
  css.raw("\n");

  // ---- Base
  css.rule("*", Decl()("font-family", "\"Roboto\"")("outline-color", t.focusRing)(
                    "outline-style", "solid")("outline-width", "2px")("-gtk-outline-radius", "10px"));
  css.rule("window.background, .vm-root, .vm-screen",
           Decl()("background-color", t.pageBackground)("color", t.mainText)("font-size", px(14)));
  // Disabled text is the muted colour at 60% opacity, as are disabled menu items further down.
  css.rule("label:disabled, *:disabled", Decl()("color", t.mutedText.withOpacity(0.6)));
  css.rule("selection, label selection, entry selection, textview text selection",
           Decl()("background-color", t.primary.withOpacity(0.25))("color", t.mainText));
  css.rule("*:link, button:link, label link", Decl()("color", t.primary));
  css.rule("*:link:visited, label link:visited", Decl()("color", t.primary.withOpacity(0.8)));

  // ---- Title bar
  css.rule(".vm-titlebar, headerbar, .titlebar:not(headerbar)",
           Decl()("background-color", t.pageBackground)("color", t.mainText)("border", "none")("border-radius", "0")(
               "padding", "0 12px 0 16px")("min-height", px(64)) +
               bare());
  css.rule("headerbar .title", Decl()("font-size", px(16))("font-weight", "700")("color", t.mainText));
  // The title's size and weight come from ThemeData fields that build() does not set.
  css.rule(".vm-titlebar-title",
           Decl()("font-size", px(t.titleBarTitleSize))("font-weight", std::to_string(t.titleBarTitleWeight))(
               "letter-spacing", px(-0.2))("color", t.mainText));
  css.rule(".vm-titlebar .icon, .vm-titlebar button", Decl()("color", t.mainText));
  // The arrow's glyph lines up with the page's 16 px edge; the title keeps 16 px from it.
  css.rule(".vm-titlebar button.vm-back", Decl()("margin-left", px(-8))("margin-right", px(12)));

  // ---- Text roles (line height goes through Pango markup: lineHeightAttr)
  const std::pair<const char*, const TextStyle*> roles[] = {
      {".display-small", &t.displaySmall},   {".headline-medium", &t.headlineMedium},
      {".headline-small", &t.headlineSmall}, {".title-large", &t.titleLarge},
      {".title-medium", &t.titleMedium},     {".title-small", &t.titleSmall},
      {".body-large", &t.bodyLarge},         {".body-medium", &t.bodyMedium},
      {".body-small", &t.bodySmall},         {".label-large", &t.labelLarge},
  };
  // One rule is written per text role in the table's order; for example, .title-large is written
  // from t.titleLarge.
  for (const auto& [sel, style] : roles) css.rule(sel, textRule(t, *style));
  css.rule(".muted", Decl()("color", t.mutedText));
  css.rule(".primary-text", Decl()("color", t.primary));
  css.rule(".error-text", Decl()("color", t.errorLine));

  // ---- Surfaces
  css.rule(".vm-card",
           Decl()("background-color", t.card)("color", t.mainText)("border", "1px solid " + t.cardBorder.css())(
               "border-radius", px(t.cardRadius))("margin", "0") +
               bare());
  // An elevated card swaps its border for the brand shadow. The border turns transparent instead
  // of being removed, so the card keeps the same size.
  css.rule(".vm-card.elevated",
           Decl()("box-shadow", "0 " + px(AppShadows::brand.dy) + " " + px(AppShadows::brand.blur) + " " +
                                    AppShadows::brand.color.css())("border-color", "transparent"));
  // Sheets round only their top corners and cast their shadow upward, 6 px.
  css.rule(".vm-sheet", Decl()("background-color", t.card)("color", t.mainText)("border", "none")(
                            "border-radius", px(t.sheetRadius) + " " + px(t.sheetRadius) + " 0 0")(
                            "box-shadow", "0 -6px 24px " + t.shadow.css()));
  css.rule(".vm-sheet-handle", Decl()("background-color", t.outlinedButtonLine)("border-radius", px(2))(
                                   "min-width", px(32))("min-height", px(4)));
  // Dialogs get the card border only in the dark theme.
  css.rule(".vm-dialog", Decl()("background-color", t.card)("color", t.mainText)("border-radius", px(28))(
                             "padding", px(24))("border", t.dark ? "1px solid " + t.cardBorder.css() : "none")(
                             "box-shadow", "0 12px 32px " + t.shadow.css()));
  css.rule(".vm-scrim", Decl()("background-color", t.scrim) + bare());
  // Separators are a 1 px line in the divider colour at full opacity, with any background image
  // removed.
  css.rule("separator", Decl()("background-color", t.divider)("background-image", "none")("min-width", px(1))(
                            "min-height", px(1))("opacity", "1"));
  // The bar: 66 high on the card colour with a line along its top; items in the
  // field icon colour, the selected one in the brand blue (its pill is drawn by code).
  css.rule(".vm-bottom-nav",
           Decl()("background-color", t.card)("border", "none")("border-top", "1px solid " + t.divider.css())(
               "padding", "0 8px")("min-height", px(65)));
  css.rule(".vm-bottom-nav button.vm-nav-item",
           Decl()("background-color", "transparent")("background-image", "none")("border", "none")(
               "box-shadow", "none")("color", t.fieldIcon)("border-radius", px(16))("padding", "0")(
               "margin", "4px 0")("min-height", "0"));
  // Nav items are tinted with 4% of the main text colour on hover and 10% on press, rather than
  // with the shared layers.
  css.rule(".vm-bottom-nav button.vm-nav-item:hover", Decl()("background-color", t.mainText.withOpacity(0.04)));
  css.rule(".vm-bottom-nav button.vm-nav-item:active", Decl()("background-color", t.mainText.withOpacity(0.10)));
  css.rule(".vm-bottom-nav button.vm-nav-item.selected", Decl()("color", Argb(0xFF1D4ED8)));
  css.rule(".vm-nav-pill", Decl()("padding", "5px 14px")("border-radius", px(14)));
  css.rule(".vm-nav-label", Decl()("font-size", px(10.5))("font-weight", "500"));
  css.rule(".vm-nav-item.selected .vm-nav-label", Decl()("font-weight", "700"));

  // ---- Message bar
  css.rule(".vm-message-bar",
           Decl()("background-color", t.messageBarBackground)("color", t.messageBarText)(
               "border-radius", px(t.messageBarRadius))("padding", "14px 16px")(
               "border", t.dark ? "1px solid " + t.divider.css() : "none")(
               "box-shadow", "0 8px 24px " + t.shadow.css())("font-size", px(14))("font-weight", "500"));
  // The selector covers both a plain button and a .text button inside the bar. Being more specific
  // than button.text, it makes the action colour win.
  css.rule(".vm-message-bar button, .vm-message-bar button.text",
           Decl()("color", t.messageBarAction)("background-color", "transparent"));

  // ---- Buttons: a neutral default, then the named kinds
  css.rule("button",
           Decl()("background-color", t.fieldFill)("color", t.mainText)("border", "none")("border-radius", px(12))(
               "padding", "8px 16px")("min-height", px(24))("font-weight", "600")("transition", transition) +
               bare());
  css.rule("button:hover", Decl()("background-image", hoverLayer));
  css.rule("button:active, button:checked:active", Decl()("background-image", pressLayer));
  css.rule("button:checked", Decl()("background-color", t.primary.withOpacity(0.16))("color", t.primary));
  css.rule("button:disabled", Decl()("background-color", t.mainText.withOpacity(0.08))(
                                  "color", t.mainText.withOpacity(0.38))("background-image", "none"));
  // Flat, icon, text and outlined buttons drop the fill; their own rules below add colour or a
  // border.
  css.rule("button.flat, button.icon-button, button.text, button.outlined",
           Decl()("background-color", "transparent"));
  css.rule("button.flat:disabled, button.icon-button:disabled, button.text:disabled",
           Decl()("background-color", "transparent"));
  // A busy button is insensitive, yet its ring turns in the button's own colour.
  css.rule("button.busy *", Decl()("color", "inherit"));
  css.rule("button.busy spinner", Decl()("opacity", "1"));

  const std::string buttonRadius = px(t.buttonRadius);
  css.rule("button.filled",
           Decl()("background-color", t.filledButton)("color", t.onFilledButton)("min-height", px(t.buttonHeight))(
               "padding", "0 24px")("border-radius", buttonRadius)("font-size", px(16))("font-weight", "700"));
  // The outline takes 2 px of the height.
  css.rule("button.outlined", Decl()("color", t.mainText)("border", "1px solid " + t.outlinedButtonLine.css())(
                                  "min-height", px(t.buttonHeight - 2))("padding", "0 24px")(
                                  "border-radius", buttonRadius)("font-size", px(16))("font-weight", "600"));
  css.rule("button.outlined:disabled", Decl()("border-color", t.mainText.withOpacity(0.12)));
  css.rule("button.text",
           Decl()("color", t.textButton)("font-weight", "600")("padding", "8px 12px")("border-radius", buttonRadius));
  css.rule("button.tonal", Decl()("background-color", t.primary.withOpacity(0.12))("color", t.primary)(
                               "font-weight", "600")("border-radius", buttonRadius)("padding", "8px 20px"));
  // Destructive buttons use the error line colour with the filled button's text colour.
  css.rule("button.destructive", Decl()("background-color", t.errorLine)("color", t.onFilledButton)(
                                     "border-radius", buttonRadius)("font-weight", "700")("padding", "8px 20px"));
  // Icon buttons are round: both the box and its outline get a 9999px radius.
  css.rule("button.icon-button", Decl()("border-radius", "9999px")("padding", px(8))("min-width", px(24))(
                                     "min-height", px(24))("color", t.mainText)("-gtk-outline-radius", "9999px"));
  css.rule("button.icon-button:checked", Decl()("background-color", t.primary.withOpacity(0.12))("color", t.primary));
  // Actions in a dialog row: Material's compact 40 px buttons.
  css.rule("button.dialog-action",
           Decl()("min-height", px(40))("padding", "0 20px")("font-size", px(14))("border-radius", px(20)));
  css.rule("button.dialog-action.text", Decl()("padding", "0 12px"));
  // A focused button's ring takes the button radius and sits 2 px outside it, replacing the 10 px
  // radius the "*" rule gives every widget.
  css.rule("button:focus", Decl()("-gtk-outline-radius", buttonRadius)("outline-offset", "2px"));

  // ---- Text fields
  css.rule("entry", Decl()("background-color", t.fieldFill)("color", t.mainText)("caret-color", t.primary)(
                        "border", "none")("border-radius", px(t.fieldRadius))("padding", "0 16px")(
                        "min-height", px(t.buttonHeight))("font-size", px(15))("transition", transition) +
                        bare());
  // A focused field shows an inset line in the focus colour, and its outline is turned off.
  css.rule("entry:focus", Decl()("box-shadow", "inset 0 0 0 " + px(t.focusLineWidth) + " " + t.focusLine.css())(
                              "outline-width", "0"));
  css.rule("entry.vm-field-error, entry.vm-field-error:focus",
           Decl()("box-shadow", "inset 0 0 0 " + px(t.errorLineWidth) + " " + t.errorLine.css()));
  css.rule("entry:disabled", Decl()("background-color", t.fieldFill.withOpacity(0.6))("color", t.mutedText));
  // A text field's entry: room for the floated label above the text and for icons at the sides.
  css.rule("entry.floating-label", Decl()("padding-top", px(18))("padding-bottom", px(2)));
  // An icon at a side widens that side's padding from 16 to 48 px.
  css.rule("entry.leading-icon", Decl()("padding-left", px(48)));
  css.rule("entry.trailing-icon", Decl()("padding-right", px(48)));
  css.rule("entry image", Decl()("color", t.fieldIcon)("min-width", px(20))("min-height", px(20)));
  css.rule("entry image.left", Decl()("margin-right", px(12)));
  css.rule("entry image.right", Decl()("margin-left", px(12)));
  css.rule("entry progress", Decl()("border-color", t.primary)("background-color", "transparent") + bare());
  css.rule(".vm-field-icon, button.icon-button.vm-field-icon", Decl()("color", t.fieldIcon));
  css.rule(".vm-field-error-text", Decl()("color", t.errorLine)("font-size", px(12.5)));
  css.rule("textview, textview text", Decl()("background-color", "transparent")("color", t.mainText));

  // ---- Chips
  css.rule(".vm-chip",
           Decl()("background-color", t.fieldFill)("color", t.mainText)("border", "none")("border-radius", "9999px")(
               "padding", "6px 12px")("font-size", px(13))("font-weight", "600")("min-height", "0") +
               bare());
  css.rule(".vm-chip label, .vm-chip .icon", Decl()("color", t.mainText));
  // A chip counts as chosen when it is checked or when code adds .selected. The next rule is
  // needed because label and icon set their own colour above.
  css.rule(".vm-chip:checked, .vm-chip.selected",
           Decl()("background-color", t.primary.withOpacity(0.14))("color", t.primary));
  css.rule(".vm-chip:checked label, .vm-chip.selected label, .vm-chip:checked .icon, .vm-chip.selected .icon",
           Decl()("color", t.primary));

  // ---- Lists
  css.rule("list, listbox", Decl()("background-color", "transparent")("color", t.mainText));
  css.rule("list row, listbox row", Decl()("transition", transition)("background-image", "none"));
  css.rule("list row.activatable:hover, listbox row.activatable:hover", Decl()("background-image", hoverLayer));
  css.rule("list row:selected, listbox row:selected, treeview.view:selected",
           Decl()("background-color", t.primary.withOpacity(0.12))("color", t.mainText));
  css.rule("treeview.view", Decl()("background-color", t.card)("color", t.mainText));

  // ---- Selection controls
  css.rule("check, radio", Decl()("background-color", "transparent")("color", "transparent")(
                               "border", "2px solid " + t.mutedText.css())("min-width", px(14))("min-height", px(14))(
                               "margin", px(2))("transition", transition) +
                               bare());
  // Checks and radios share the base above and differ only in corners: 4 px for checks and round
  // for radios.
  css.rule("check", Decl()("border-radius", px(4)));
  css.rule("radio", Decl()("border-radius", "9999px"));
  css.rule("check:checked, check:indeterminate, radio:checked",
           Decl()("background-color", t.primary)("border-color", t.primary)("color", t.onPrimary));
  // A checked radio keeps a transparent fill and shows its mark in the primary colour, while a
  // checked check is filled.
  css.rule("radio:checked", Decl()("background-color", "transparent")("color", t.primary));
  css.rule("check:disabled, radio:disabled", Decl()("border-color", t.mutedText.withOpacity(0.38)));
  css.rule("checkbutton, radiobutton", Decl()("color", t.mainText));
  css.rule("checkbutton:hover check, radiobutton:hover radio",
           Decl()("box-shadow", "0 0 0 6px " + t.mainText.withOpacity(0.06).css()));
  // The transparent colour and zero font size keep any text in the track from showing; the image
  // rule below removes the icons.
  css.rule("switch", Decl()("background-color", t.fieldFill)("border", "2px solid " + t.fieldIcon.css())(
                         "border-radius", "9999px")("color", "transparent")("font-size", "0")("min-width", px(48))(
                         "transition", transition) +
                         bare());
  css.rule("switch:checked", Decl()("background-color", t.primary)("border-color", t.primary));
  css.rule("switch slider",
           Decl()("background-color", t.fieldIcon)("border", "none")("border-radius", "9999px")("min-width", px(20))(
               "min-height", px(20))("margin", px(2))("transition", transition) +
               bare());
  // The slider turns from the field icon colour to onPrimary once the track is filled with
  // primary.
  css.rule("switch:checked slider", Decl()("background-color", t.onPrimary));
  css.rule("switch:disabled", Decl()("opacity", "0.5"));
  css.rule("switch image", Decl()("color", "transparent")("-gtk-icon-source", "none"));

  // ---- Progress
  css.rule("spinner", Decl()("color", t.primary));
  // Troughs of progress bars, level bars and scales are a 4 px pill at 16% primary, and the filled
  // part below is full primary.
  css.rule("progressbar trough, levelbar trough, scale trough",
           Decl()("background-color", t.primary.withOpacity(0.16))("border", "none")("border-radius", "9999px")(
               "min-height", px(4)) +
               bare());
  css.rule("progressbar progress, levelbar block.filled, scale highlight",
           Decl()("background-color", t.primary)("border", "none")("border-radius", "9999px")("min-height", px(4)) +
               bare());
  css.rule("scale slider", Decl()("background-color", t.primary)("border", "none")("border-radius", "9999px")(
                               "min-width", px(18))("min-height", px(18)) +
                               bare());

  // ---- Scrollbars: slim, and only firm while in use
  css.rule("scrollbar",
           Decl()("background-color", "transparent")("border", "none")("transition", transition) + bare());
  css.rule("scrollbar slider",
           Decl()("background-color", t.mutedText.withOpacity(0.4))("border", "none")("border-radius", "9999px")(
               "min-width", px(6))("min-height", px(6))("margin", px(3)));
  css.rule("scrollbar slider:hover", Decl()("background-color", t.mutedText.withOpacity(0.6)));
  css.rule("scrollbar slider:active", Decl()("background-color", t.mutedText.withOpacity(0.8)));
  // An overlay scrollbar that is neither dragged nor hovered thins to a 3 px slider at 45%. In
  // use, it takes the 6 px slider and the hover and active tints above.
  css.rule("scrollbar.overlay-indicator:not(.dragging):not(.hovering) slider",
           Decl()("min-width", px(3))("min-height", px(3))("margin", px(3))("background-color",
                                                                            t.mutedText.withOpacity(0.45)));
  // The stepper buttons shrink to nothing and lose their icons.
  css.rule("scrollbar button", Decl()("min-width", "0")("min-height", "0")("padding", "0")("border", "none")(
                                   "background-color", "transparent")("-gtk-icon-source", "none"));
  css.rule("scrolledwindow undershoot, scrolledwindow overshoot",
           Decl()("background-image", "none")("background-color", "transparent"));
  css.rule("scrolledwindow junction", Decl()("background-color", "transparent")("border", "none"));

  // ---- Tooltips, popovers, menus, combobox popups
  css.rule("tooltip, tooltip.background",
           Decl()("background-color", t.inverseSurface)("color", t.onInverseSurface)("border", "none")(
               "border-radius", px(8))("padding", "6px 10px")("font-size", px(12.5))("font-weight", "500") +
               bare());
  // A tooltip's children take its inverse text colour and no background of their own.
  css.rule("tooltip *", Decl()("color", t.onInverseSurface)("background-color", "transparent"));
  css.rule("popover, popover.background",
           Decl()("background-color", t.card)("color", t.mainText)("border", "1px solid " + t.divider.css())(
               "border-radius", px(14))("padding", px(6)) +
               bare());
  css.rule("popover modelbutton, popover button.model",
           Decl()("border-radius", px(8))("padding", "8px 12px")("min-height", px(24))("color", t.mainText));
  css.rule("popover modelbutton:hover, popover button.model:hover",
           Decl()("background-color", t.mainText.withOpacity(0.08))("color", t.mainText));
  // Menus and popup windows share the card background. The next rule adds the border and padding
  // to menus but not to window.popup.
  css.rule("menu, .menu, .context-menu, window.popup",
           Decl()("background-color", t.card)("color", t.mainText)("border", "none") + bare());
  css.rule("menu, .menu, .context-menu",
           Decl()("padding", "6px 0")("border", "1px solid " + t.divider.css())("font-size", px(14)));
  css.rule(
      "menu menuitem, .menu menuitem, .context-menu menuitem",
      Decl()("padding", "8px 16px")("min-height", px(20))("color", t.mainText)("background-color", "transparent") +
          bare());
  css.rule("menu menuitem:hover, .menu menuitem:hover, .context-menu menuitem:hover",
           Decl()("background-color", t.primary.withOpacity(0.10))("color", t.mainText));
  css.rule("menu menuitem:disabled", Decl()("color", t.mutedText.withOpacity(0.6)));
  css.rule("menu separator", Decl()("margin", "6px 0"));
  css.rule("menu arrow, menuitem arrow", Decl()("color", t.mutedText));
  // Combo boxes look like text fields, with the field fill and field radius, but at a fixed 44 px
  // height rather than the button height.
  css.rule("combobox button", Decl()("background-color", t.fieldFill)("border-radius", px(t.fieldRadius))(
                                  "padding", "0 12px 0 16px")("min-height", px(44))("font-weight", "500"));
  css.rule("combobox arrow", Decl()("color", t.fieldIcon));
  css.rule("combobox window.popup, combobox menu", Decl()("background-color", t.card));

  // The screen-specific rules come last, so they win over the general rules above at equal
  // specificity.
  css.raw(screenLooks(t));
  return css.str();
}

void applyTheme(bool dark) {
  // One provider serves the program's whole life. Each call reloads it rather than adding another,
  // so rules from an earlier theme do not stack up at the same priority.
  static Glib::RefPtr<Gtk::CssProvider> provider;
  auto screen = Gdk::Screen::get_default();
  ThemeData theme = dark ? AppTheme::dark() : AppTheme::light();
  // The current theme is set before the signal and the redraw, so listeners and drawing code read
  // the new variant.
  AppTheme::setCurrent(theme);
  // GTK's own widgets first, so our rules land on the right variant.
  ThemeController::instance().setToolkitPreferDark(dark);
  if (!provider) {
    provider = Gtk::CssProvider::create();
    if (screen) Gtk::StyleContext::add_provider_for_screen(screen, provider, GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  }
  try {
    // A parse error is only logged; the signal and the redraw below still run.
    provider->load_from_data(AppTheme::css(theme));
  } catch (const Glib::Error& e) {
    g_warning("stylesheet: %s", e.what().c_str());
  }
  // Listeners hear of the change only after the stylesheet has been reloaded.
  themeApplied().emit();
  // What is drawn by code reads the theme as it draws: draw every window again.
  for (auto* window : Gtk::Window::list_toplevels()) window->queue_draw();
}

}  // namespace vm
