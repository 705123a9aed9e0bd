/*
 * Builds the stylesheet text for the program's screens from the theme data: screenLooks runs a
 * fixed series of section writers, each appending rules to one local Sheet, and returns the
 * result. The tones section comes first, so the @vm_tone_ names that later rules refer to are
 * defined earlier in the same text. Many surfaces use tint(), which is based on currentColor, so a
 * box takes its colour from whatever .tone- class sits on the same widget. Only a few rules read
 * the theme itself; the rest refer to named colours.
 */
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
  // The result has no "@"; @define-color uses it bare, and references add "@" themselves.
  std::string out = "vm_tone_";
  // Only hyphens are swapped for underscores, so "bright-blue" becomes "vm_tone_bright_blue" and
  // every other character is kept.
  for (const char* c = name; *c; ++c) out += *c == '-' ? '_' : *c;
  return out;
}

void tones(Sheet& s) {
  // Each tone gives one line, e.g. a tone named "danger" gives "@define-color vm_tone_danger <its
  // css colour>;". Rules below that name @vm_tone_danger, @vm_tone_brand, @vm_tone_white and the
  // like resolve only if kTones has tones with those names.
  for (const auto& t : palette::kTones) s.raw("@define-color " + toneColor(t.name) + " " + t.color.css() + ";\n");
  // A blank line between the definitions and the rules; it only affects how the text reads.
  s.raw("\n");
  // A .tone-NAME class sets the text colour, which tint() and "currentColor" then pick up, e.g.
  // ".tinted-square.tone-success" gives a light green square.
  for (const auto& t : palette::kTones)
    s.rule(std::string(".tone-") + t.name, Decl()("color", "@" + toneColor(t.name)));
}

// Tinted surfaces take their colour from the tone they carry (currentColor).
std::string tint(double opacity) { return "alpha(currentColor, " + css::num(opacity) + ")"; }

void text(Sheet& s) {
  // Because num() uses %.4g, whole sizes print without a dot (12 gives "12px") and 12.5 gives
  // "12.5px".
  for (double size : kTextSizes) s.rule("." + textSizeClass(size), Decl()("font-size", px(size)));
  // Produces classes such as ".weight-700" with the bare number as the font-weight.
  for (int weight : kTextWeights) s.rule(".weight-" + std::to_string(weight), Decl()("font-weight", std::to_string(weight)));
  // A busy ring in a button's own text colour, not the spinner's.
  s.rule(".follows-text", Decl()("color", "inherit"));
}

void shared(Sheet& s, const ThemeData& t) {
  // A 9999px radius rounds the short sides fully, whatever the pill's height.
  s.rule(".status-pill", Decl()("background-color", tint(0.12))("border-radius", "9999px")("padding", "5px 10px"));
  s.rule(".status-pill label", Decl()("font-size", px(12))("font-weight", "700"));
  s.rule(".tinted-square", Decl()("background-color", tint(0.12))("border-radius", px(12)));
  s.rule(".tinted-square-soft", Decl()("background-color", tint(0.10))("border-radius", px(12)));
  s.rule(".tinted-square label, .tinted-square-soft label", Decl()("font-weight", "700"));
  s.rule(".notice-badge", Decl()("background-color", tint(0.08))("border-radius", "9999px")("padding", px(20)));
  // The fill at 10% and the border at 30% both come from the same currentColor, so one tone class
  // colours both.
  s.rule(".tint-box", Decl()("background-color", tint(0.10))("border", "1px solid " + tint(0.30))(
                          "border-radius", px(18))("padding", "12px 14px"));
  // These variants change only the padding; the compound selector is more specific than .tint-box,
  // so it wins over the shared padding.
  s.rule(".tint-box.status-row", Decl()("padding", "6px 8px 6px 14px"));
  s.rule(".tint-box.status-banner", Decl()("padding", px(14)));
  s.rule(".tint-box.status-chip", Decl()("padding", "10px 14px"));
  s.rule(".legend-square", Decl()("background-color", "currentColor")("border-radius", px(3)));
  s.rule("button.destructive-outline", Decl()("color", "@vm_tone_danger")("border-color", "alpha(@vm_tone_danger, 0.5)"));
  // The friend operator+ joins Decl's text with bare(), so the no-decoration declarations end up
  // in this rule's body.
  s.rule("button.bare-button", Decl()("padding", "0")("border", "none")("background-color", "transparent")(
                                   "min-height", "0")("min-width", "0") +
                                   bare());
  (void)t;
}

// The title bar's square buttons with a count in the corner.
void dashboardLooks(Sheet& s, const ThemeData& t) {
  // The border is written as the theme's literal cardBorder colour, not a name, so this text
  // differs between the light and dark themes and must be rebuilt for each.
  s.rule("button.icon-button.badge-button",
         Decl()("border-radius", px(14))("background-color", "@vm_card")("border", "1px solid " + t.cardBorder.css())(
             "padding", "0"));
  // A min size of 18 with a radius of 9 makes a circle for one digit; the 4px side padding lets
  // longer counts grow into a pill.
  s.rule(".unread-badge", Decl()("background-color", "@vm_tone_danger")("color", "@vm_tone_white")(
                              "font-weight", "700")("font-size", px(10))("border-radius", px(9))("min-width", px(18))(
                              "min-height", px(18))("padding", "0 4px"));
}

// What sits on the brand gradient: white, in a few strengths.
void onGradient(Sheet& s) {
  // One reference to the white tone, weakened with alpha() for the softer strengths below.
  const std::string white = "@vm_tone_white";
  s.rule(".gradient-title", Decl()("color", white)("font-size", px(16))("font-weight", "700"));
  s.rule(".gradient-value", Decl()("color", white)("font-size", px(20))("font-weight", "800"));
  s.rule(".gradient-caption", Decl()("color", "alpha(" + white + ", 0.8)")("font-size", px(12)));
  s.rule(".gradient-divider", Decl()("background-color", "alpha(" + white + ", 0.3)"));
  s.rule(".gradient-pill", Decl()("background-color", "alpha(" + white + ", 0.2)")("border-radius", "9999px")(
                               "padding", "6px 14px")("color", white));
  // The only white here written as a literal rgba, so it does not follow the white tone.
  s.rule(".gradient-chip", Decl()("background-color", "rgba(255,255,255,0.16)")("border-radius", "9999px")(
                               "padding", "6px 12px"));
  s.rule("button.today-button", Decl()("background-color", white)("color", "@vm_tone_brand")("border", "none")(
                                    "min-height", px(50))("border-radius", px(14))("font-weight", "700") +
                                    bare());
}
// The CV form and the profile tab.
void profileLooks(Sheet& s, const ThemeData& t) {
  // The transparent 2px bottom border saves the space the selected underline needs, so selecting a
  // tab only recolours it and does not shift the text.
  s.rule("button.cv-tab", Decl()("background-color", "transparent")("border-radius", "0")("border", "none")(
                              "border-bottom", "2px solid transparent")("padding", "12px 8px")("font-size", px(14))(
                              "font-weight", "600")("color", "@vm_muted") +
                              bare());
  s.rule("button.cv-tab.selected", Decl()("border-bottom-color", "@vm_tone_brand")("font-weight", "700")(
                                       "color", "@vm_tone_brand")("background-color", "transparent"));
  // Drops any theme-drawn gradient on hover and press, so the tab stays flat.
  s.rule("button.cv-tab:hover, button.cv-tab:active", Decl()("background-image", "none"));
  s.rule(".form-bottom-bar",
         Decl()("background-color", "@vm_card")("border-top", "1px solid " + t.cardBorder.css()));
  // Border colour is taken from the theme, as with the badge button.
  s.rule(".work-card", Decl()("border", "1px solid " + t.cardBorder.css())("border-radius", px(14))("padding", px(12)));
  // The fields that open a picker, filled like a text field.
  s.rule("button.field-surface, .field-surface",
         Decl()("background-color", "@vm_field_fill")("border-radius", px(t.fieldRadius))("padding", "6px 16px")(
             "min-height", px(42))("font-weight", "400"));
  s.rule(".field-caption", Decl()("color", "@vm_muted")("font-size", px(12)));
  s.rule(".field-value", Decl()("color", "@vm_text")("font-size", px(15)));
  // An empty value keeps the field-value size but shows in the neutral tone.
  s.rule(".field-value.unset", Decl()("color", "@vm_tone_neutral"));
  s.rule(".text-area-field",
         Decl()("background-color", "@vm_field_fill")("border-radius", px(14))("padding", "8px 16px 10px 16px"));
  // Outlined until chosen, then tinted in the brand blue.
  s.rule("button.gender-option", Decl()("background-color", "transparent")("border", "1px solid #CBD5E1")(
                                     "border-radius", px(14))("min-height", px(44))("color", "#475569") +
                                     bare());
  // :checked applies while the option is the chosen one; it swaps the fixed slate outline for the
  // brand colour.
  s.rule("button.gender-option:checked", Decl()("background-color", "alpha(@vm_tone_brand, 0.10)")(
                                             "border-color", "@vm_tone_brand")("color", "@vm_tone_brand"));
  s.rule("button.gender-option:hover, button.gender-option:active", Decl()("background-image", "none"));
  s.rule("button.gender-option label", Decl()("font-weight", "600"));
  // Reduces the close button inside a chip to 18px with no padding.
  s.rule(".vm-chip button.icon-button.chip-close", Decl()("padding", "0")("min-width", px(18))("min-height", px(18)));
  s.rule("button.outlined.compact-button", Decl()("min-height", px(38))("padding", "0 16px")("font-size", px(14)));
  // Hover and active are listed too, so theme styles for those states do not bring back a
  // different fill on the danger button.
  s.rule("button.filled.danger-filled, button.filled.danger-filled:hover, button.filled.danger-filled:active",
         Decl()("background-color", "@vm_tone_danger")("background-image", "none"));
  s.rule(".gradient-name", Decl()("color", "@vm_tone_white")("font-size", px(18))("font-weight", "800"));
  s.rule(".gradient-subtitle", Decl()("color", "alpha(@vm_tone_white, 0.9)"));
}
// Support and assistant conversations.
void chat(Sheet& s) {
  // Text in the user's own bubbles is always white.
  s.rule(".vm-chat-mine", Decl()("color", "#FFFFFF"));
  s.rule(".vm-chat-notice", Decl()("color", "#475569")("font-size", px(12.5)));
  s.rule(".vm-chat-meta", Decl()("color", "@vm_tone_muted")("font-size", px(10.5)));
  s.rule(".vm-chat-field", Decl()("background-color", "@vm_field_fill")("border-radius", px(14))("padding", "4px 14px"));
  s.rule(".vm-chat-field textview, .vm-chat-field textview text",
         Decl()("background-color", "transparent")("color", "@vm_text"));
  s.rule(".vm-chat-hint", Decl()("color", "@vm_field_icon"));
  // Listing all four states keeps the brand fill in each of them. The rules that follow use
  // selectors of equal weight and come later, so they override it.
  s.rule("button.vm-chat-send, button.vm-chat-send:hover, button.vm-chat-send:active, button.vm-chat-send:disabled",
         Decl()("background-color", "@vm_tone_brand")("background-image", "none")("border", "none")(
             "box-shadow", "none")("border-radius", px(14))("min-width", px(48))("min-height", px(48))("padding", "0")(
             "color", "#FFFFFF"));
  // An 8% white overlay drawn as a background image lightens the button on hover only.
  s.rule("button.vm-chat-send:hover", Decl()("background-image", "image(rgba(255,255,255,0.08))"));
  // When disabled, the whole button is dimmed through opacity, not a second colour.
  s.rule("button.vm-chat-send:disabled", Decl()("opacity", "0.6"));
  s.rule("button.vm-chat-send label, button.vm-chat-send .icon", Decl()("color", "#FFFFFF"));
  s.rule("button.vm-chat-chip", Decl()("color", "@vm_tone_brand")("background-color", "alpha(@vm_tone_brand, 0.08)")(
                                    "background-image", "none")("border", "1px solid alpha(@vm_tone_brand, 0.25)")(
                                    "border-radius", "9999px")("padding", "6px 14px")("min-height", "0")(
                                    "box-shadow", "none")("font-size", px(13))("font-weight", "600"));
  s.rule("button.vm-chat-chip label", Decl()("color", "@vm_tone_brand"));
  s.rule(".assistant-state", Decl()("font-size", px(12))("color", "@vm_tone_success"));
}

// The notifications feed and the settings.
void feedAndSettings(Sheet& s) {
  // Unread items get a faint brand wash over the card.
  s.rule(".vm-card.vm-notification-unread", Decl()("background-color", "alpha(@vm_tone_brand, 0.05)"));
  s.rule(".vm-notification-date", Decl()("color", "@vm_tone_muted"));
  // Only the checked state is recoloured; unchecked switches keep the theme's look.
  s.rule("switch.brand-switch:checked", Decl()("background-color", "@vm_tone_brand")("border-color", "@vm_tone_brand"));
}
// Results, certificates and their dialogs.
void resultsLooks(Sheet& s) {
  // A grade square, tinted by its tone like the shared squares.
  s.rule(".grade-square", Decl()("background-color", tint(0.12))("border-radius", px(14)));
  s.rule(".gradient-meta", Decl()("color", "alpha(@vm_tone_white, 0.85)"));
  s.rule(".feedback-box", Decl()("background-color", "alpha(@vm_tone_brand, 0.06)")("border-radius", px(14))(
                              "padding", px(12)));
  s.rule(".tint-box.objection-badge", Decl()("padding", "14px 16px"));
  s.rule(".text-area", Decl()("background-color", "@vm_field_fill")("border-radius", px(14)));
  s.rule(".text-area-hint", Decl()("color", "@placeholder_text_color"));
  // The code's tile keeps its light look in both themes, as a printed code would.
  s.rule(".qr-tile", Decl()("background-color", "#F1F5F9")("border-radius", px(14)));
  // :disabled is listed too, so the button keeps its 60% brand fill while it is disabled during a
  // download.
  s.rule("button.download-busy, button.download-busy:disabled",
         Decl()("background-color", "alpha(@vm_tone_brand, 0.6)"));
  // The universal selector turns every child white, the label and the busy ring alike.
  s.rule("button.download-busy *", Decl()("color", "#FFFFFF"));
}
// Notices in a box of their colour, on the sign-in, password, proposal and test screens.
void notices(Sheet& s) {
  // Always green, whatever tone class is present.
  s.rule(".connection-pill", Decl()("border-radius", "999px")("padding", "6px 12px")(
                                 "background-color", "alpha(@vm_tone_success, 0.12)")("color", "@vm_tone_success"));
  s.rule(".error-box", Decl()("border-radius", px(14))("padding", "12px 14px")(
                           "background-color", "alpha(@vm_tone_danger, 0.10)")("color", "@vm_tone_danger"));
  s.rule(".forced-notice",
         Decl()("border-radius", px(14))("padding", px(12))("background-color", "alpha(@vm_tone_warning, 0.10)"));
  s.rule(".info-box",
         Decl()("border-radius", px(14))("padding", "12px 14px")("background-color", "alpha(@vm_tone_brand, 0.08)"));
  s.rule(".proposal-field",
         Decl()("background-color", "@vm_field_fill")("border-radius", px(14))("padding", "14px 16px"));
  s.rule(".update-banner", Decl()("padding", px(12))("border-radius", px(18))(
                               "background-color", "alpha(@vm_tone_warning, 0.12)")(
                               "border", "1px solid alpha(@vm_tone_warning, 0.30)"));
  // A thicker bottom border gives the key cap a raised look.
  s.rule(".key-cap", Decl()("border", "1px solid @vm_divider")("border-bottom-width", px(2))("border-radius", px(6))(
                         "padding", "2px 8px")("background-color", "@vm_page")("font-family", "monospace"));
  // Two shadows: a soft drop shadow and a 1px ring at the divider colour.
  s.rule(".refresh-disc", Decl()("background-color", "@vm_card")("border-radius", "9999px")(
                              "box-shadow", "0 2px 6px rgba(0,0,0,0.18), 0 0 0 1px alpha(@vm_divider, 0.6)"));
  s.rule(".timer-chip", Decl()("background-color", tint(0.12))("border-radius", "9999px")("padding", "6px 12px"));
  // Padding of 18px around the content, with a full radius, makes a disc around the camera icon.
  s.rule(".camera-circle", Decl()("background-color", "alpha(@vm_tone_brand, 0.12)")("border-radius", "9999px")(
                               "padding", px(18)));
  s.rule(".camera-notice", Decl()("background-color", "alpha(@vm_tone_danger, 0.08)")("border-radius", px(12))(
                               "padding", "10px 14px"));
}
}  // namespace

// Each call starts from an empty Sheet, so every theme gets fresh text. The section order matters
// where later rules override earlier ones of the same weight, and it puts the tone definitions
// first.
std::string screenLooks(const ThemeData& t) {
  Sheet s;
  tones(s);
  text(s);
  shared(s, t);
  dashboardLooks(s, t);
  onGradient(s);
  profileLooks(s, t);
  chat(s);
  feedAndSettings(s);
  resultsLooks(s);
  notices(s);
  return s.str();
}

}  // namespace vm
