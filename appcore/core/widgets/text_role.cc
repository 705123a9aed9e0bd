/*
 * Maps each TextRole to a stylesheet class and a TextStyle member of the theme. roleLabel adds the
 * class, sets alignment and wrapping, and sets the text through setRoleText. setRoleText reads the
 * current theme's line height on every call, so text set later follows the theme in force at that
 * time.
 */
#include "core/widgets/text_role.h"

#include "core/utils/text.h"
#include "toolkit/theme_tokens.h"
#include "toolkit/palette.h"
#include "toolkit/style.h"

namespace vm {

namespace {
struct RoleInfo {
  const char* cssClass;
  // A pointer to member lets the same table pick the style out of whichever theme is current.
  TextStyle ThemeData::*style;
};

RoleInfo info(TextRole role) {
  switch (role) {
    case TextRole::titleLarge: return {"title-large", &ThemeData::titleLarge};
    case TextRole::titleMedium: return {"title-medium", &ThemeData::titleMedium};
    case TextRole::titleSmall: return {"title-small", &ThemeData::titleSmall};
    case TextRole::bodyLarge: return {"body-large", &ThemeData::bodyLarge};
    case TextRole::bodyMedium: return {"body-medium", &ThemeData::bodyMedium};
    case TextRole::bodySmall: return {"body-small", &ThemeData::bodySmall};
    case TextRole::labelLarge: return {"label-large", &ThemeData::labelLarge};
  }
  // Fallback for values outside the listed roles.
  return {"body-medium", &ThemeData::bodyMedium};
}
}  // namespace

void setRoleText(Gtk::Label& label, const std::string& text, TextRole role) {
  std::string lh = lineHeightAttr(currentTheme().*(info(role).style));
  // With no line-height attribute, the text is set plainly, without markup.
  if (lh.empty()) {
    label.set_text(text);
    return;
  }
  // The attribute string goes straight after "<span", so it must begin with its own space. The
  // text is escaped before it enters the markup.
  label.set_markup("<span" + lh + ">" + markupEscaped(text) + "</span>");
}

Gtk::Label* roleLabel(const std::string& text, TextRole role, bool centered) {
  auto* label = Gtk::manage(new Gtk::Label());
  addClass(*label, info(role).cssClass);
  setRoleText(*label, text, role);
  // Centred labels wrap at word or character boundaries. Otherwise the label is left-aligned and
  // does not wrap.
  if (centered) {
    label->set_justify(Gtk::JUSTIFY_CENTER);
    label->set_line_wrap(true);
    label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    label->set_xalign(0.5);
  } else {
    label->set_xalign(0);
  }
  return label;
}

Gtk::Label* styledLabel(const std::string& text, double size, int weight, std::optional<Argb> color) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  label->set_xalign(0);
  setTextLook(*label, size, weight);
  // A tone is applied only when a colour is given.
  if (color) setTone(*label, *color);
  return label;
}

}  // namespace vm
