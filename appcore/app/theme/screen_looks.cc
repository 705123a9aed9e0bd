#include "app/theme/screen_looks.h"

#include "app/theme/css_sheet.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
using css::bare;
using css::Decl;
using css::px;
using css::Sheet;

// "@vm_tone_bright_blue" for "bright-blue".
std::string toneColor(const char* name) {
  std::string out = "vm_tone_";
  for (const char* c = name; *c; ++c) out += *c == '-' ? '_' : *c;
  return out;
}

void tones(Sheet& s) {
  for (const auto& t : palette::kTones) s.raw("@define-color " + toneColor(t.name) + " " + t.color.css() + ";\n");
  s.raw("\n");
  for (const auto& t : palette::kTones)
    s.rule(std::string(".tone-") + t.name, Decl()("color", "@" + toneColor(t.name)));
}

// Tinted surfaces take their colour from the tone they carry (currentColor).
std::string tint(double opacity) { return "alpha(currentColor, " + css::num(opacity) + ")"; }

void text(Sheet& s) {
  for (double size : kTextSizes) s.rule("." + textSizeClass(size), Decl()("font-size", px(size)));
  for (int weight : kTextWeights) s.rule(".weight-" + std::to_string(weight), Decl()("font-weight", std::to_string(weight)));
  // A busy ring in a button's own text colour, not the spinner's.
  s.rule(".follows-text", Decl()("color", "inherit"));
}

void shared(Sheet& s, const ThemeData& t) {
  s.rule(".status-pill", Decl()("background-color", tint(0.12))("border-radius", "9999px")("padding", "5px 10px"));
  s.rule(".status-pill label", Decl()("font-size", px(12))("font-weight", "700"));
  s.rule(".tinted-square", Decl()("background-color", tint(0.12))("border-radius", px(12)));
  s.rule(".tinted-square-soft", Decl()("background-color", tint(0.10))("border-radius", px(12)));
  s.rule(".tinted-square label, .tinted-square-soft label", Decl()("font-weight", "700"));
  s.rule(".notice-badge", Decl()("background-color", tint(0.08))("border-radius", "9999px")("padding", px(20)));
  s.rule(".tint-box", Decl()("background-color", tint(0.10))("border", "1px solid " + tint(0.30))(
                          "border-radius", px(18))("padding", "12px 14px"));
  s.rule(".tint-box.status-row", Decl()("padding", "6px 8px 6px 14px"));
  s.rule(".tint-box.status-banner", Decl()("padding", px(14)));
  s.rule(".tint-box.status-chip", Decl()("padding", "10px 14px"));
  s.rule(".legend-square", Decl()("background-color", "currentColor")("border-radius", px(3)));
  s.rule("button.destructive-outline", Decl()("color", "@vm_tone_danger")("border-color", "alpha(@vm_tone_danger, 0.5)"));
  s.rule("button.bare-button", Decl()("padding", "0")("border", "none")("background-color", "transparent")(
                                   "min-height", "0")("min-width", "0") +
                                   bare());
  (void)t;
}

// The title bar's square buttons with a count in the corner.
void dashboard(Sheet& s, const ThemeData& t) {
  s.rule("button.icon-button.badge-button",
         Decl()("border-radius", px(14))("background-color", "@vm_card")("border", "1px solid " + t.cardBorder.css())(
             "padding", "0"));
  s.rule(".unread-badge", Decl()("background-color", "@vm_tone_danger")("color", "@vm_tone_white")(
                              "font-weight", "700")("font-size", px(10))("border-radius", px(9))("min-width", px(18))(
                              "min-height", px(18))("padding", "0 4px"));
}

// What sits on the brand gradient: white, in a few strengths.
void onGradient(Sheet& s) {
  const std::string white = "@vm_tone_white";
  s.rule(".gradient-title", Decl()("color", white)("font-size", px(16))("font-weight", "700"));
  s.rule(".gradient-value", Decl()("color", white)("font-size", px(20))("font-weight", "800"));
  s.rule(".gradient-caption", Decl()("color", "alpha(" + white + ", 0.8)")("font-size", px(12)));
  s.rule(".gradient-divider", Decl()("background-color", "alpha(" + white + ", 0.3)"));
  s.rule(".gradient-pill", Decl()("background-color", "alpha(" + white + ", 0.2)")("border-radius", "9999px")(
                               "padding", "6px 14px")("color", white));
  s.rule("button.today-button", Decl()("background-color", white)("color", "@vm_tone_brand")("border", "none")(
                                    "min-height", px(50))("border-radius", px(14))("font-weight", "700") +
                                    bare());
}
// The CV form and the profile tab.
void profile(Sheet& s, const ThemeData& t) {
  s.rule("button.cv-tab", Decl()("background-color", "transparent")("border-radius", "0")("border", "none")(
                              "border-bottom", "2px solid transparent")("padding", "12px 8px")("font-size", px(14))(
                              "font-weight", "600")("color", "@vm_muted") +
                              bare());
  s.rule("button.cv-tab.selected", Decl()("border-bottom-color", "@vm_tone_brand")("font-weight", "700")(
                                       "color", "@vm_tone_brand")("background-color", "transparent"));
  s.rule("button.cv-tab:hover, button.cv-tab:active", Decl()("background-image", "none"));
  s.rule(".form-bottom-bar",
         Decl()("background-color", "@vm_card")("border-top", "1px solid " + t.cardBorder.css()));
  s.rule(".work-card", Decl()("border", "1px solid " + t.cardBorder.css())("border-radius", px(14))("padding", px(12)));
  // The fields that open a picker, filled like a text field.
  s.rule("button.field-surface, .field-surface",
         Decl()("background-color", "@vm_field_fill")("border-radius", px(t.fieldRadius))("padding", "6px 16px")(
             "min-height", px(42))("font-weight", "400"));
  s.rule(".field-caption", Decl()("color", "@vm_muted")("font-size", px(12)));
  s.rule(".field-value", Decl()("color", "@vm_text")("font-size", px(15)));
  s.rule(".field-value.unset", Decl()("color", "@vm_tone_neutral"));
  s.rule(".text-area-field",
         Decl()("background-color", "@vm_field_fill")("border-radius", px(14))("padding", "8px 16px 10px 16px"));
  // Outlined until chosen, then tinted in the brand blue.
  s.rule("button.gender-option", Decl()("background-color", "transparent")("border", "1px solid #CBD5E1")(
                                     "border-radius", px(14))("min-height", px(44))("color", "#475569") +
                                     bare());
  s.rule("button.gender-option:checked", Decl()("background-color", "alpha(@vm_tone_brand, 0.10)")(
                                             "border-color", "@vm_tone_brand")("color", "@vm_tone_brand"));
  s.rule("button.gender-option:hover, button.gender-option:active", Decl()("background-image", "none"));
  s.rule("button.gender-option label", Decl()("font-weight", "600"));
  s.rule(".vm-chip button.icon-button.chip-close", Decl()("padding", "0")("min-width", px(18))("min-height", px(18)));
  s.rule("button.outlined.compact-button", Decl()("min-height", px(38))("padding", "0 16px")("font-size", px(14)));
  s.rule("button.filled.danger-filled, button.filled.danger-filled:hover, button.filled.danger-filled:active",
         Decl()("background-color", "@vm_tone_danger")("background-image", "none"));
  s.rule(".gradient-name", Decl()("color", "@vm_tone_white")("font-size", px(18))("font-weight", "800"));
  s.rule(".gradient-subtitle", Decl()("color", "alpha(@vm_tone_white, 0.9)"));
}
}  // namespace

std::string screenLooks(const ThemeData& t) {
  Sheet s;
  tones(s);
  text(s);
  shared(s, t);
  dashboard(s, t);
  onGradient(s);
  profile(s, t);
  return s.str();
}

}  // namespace vm
