/*
 * Keeps one process-wide ThemeData that setCurrentTheme overwrites and currentTheme reads. It also
 * holds the shared themeApplied signal and formats line height for Pango.
 */
#include "toolkit/theme_tokens.h"

#include <glib.h>

namespace vm {

namespace {
ThemeData& slot() {
  static ThemeData t;
  return t;
}
}  // namespace

const ThemeData& currentTheme() { return slot(); }
// Copy-assigns into the same object, so held references see the new values.
void setCurrentTheme(const ThemeData& t) { slot() = t; }

sigc::signal<void()>& themeApplied() {
  static sigc::signal<void()> applied;
  return applied;
}

std::string lineHeightAttr(const TextStyle& s) {
  if (s.lineHeight <= 0) return "";
  // A dot whatever the locale.
  char buf[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(buf, sizeof buf, "%.4g", s.lineHeight);
  return std::string(" line_height=\"") + buf + "\"";
}

}  // namespace vm
