/*
 * Trims ASCII white space, counts UTF-8 characters and escapes text for markup.
 */
#include "core/utils/text.h"

#include <glib.h>

namespace vm {

std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && g_ascii_isspace(s[b])) ++b;
  while (e > b && g_ascii_isspace(s[e - 1])) --e;
  return s.substr(b, e - b);
}

size_t charCount(const std::string& s) {
  // Text that is not valid UTF-8 is counted in bytes instead.
  return g_utf8_validate(s.data(), gssize(s.size()), nullptr) ? size_t(g_utf8_strlen(s.data(), gssize(s.size())))
                                                               : s.size();
}

std::string markupEscaped(const std::string& text) {
  // With -1 the text ends at its first NUL byte, so anything after one is not kept.
  gchar* e = g_markup_escape_text(text.c_str(), -1);
  std::string out(e);
  g_free(e);
  return out;
}

}  // namespace vm
