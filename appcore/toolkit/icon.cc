#include "toolkit/icon.h"

#include <glib.h>

namespace vm {

std::string iconLigature(const std::string& name) {
  static const char* kSuffixes[] = {"_rounded", "_outlined", "_sharp"};
  for (const char* suffix : kSuffixes) {
    std::string s(suffix);
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0)
      return name.substr(0, name.size() - s.size());
  }
  return name;
}

Icon::Icon(const std::string& name, double size, std::optional<Argb> color)
    : name_(name), size_(size), color_(color) {
  addClass(*this, "icon");
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_CENTER);
  apply();
}

void Icon::set(const std::string& name) {
  name_ = name;
  apply();
}

void Icon::setColor(std::optional<Argb> color) {
  color_ = color;
  apply();
}

void Icon::setSize(double size) {
  size_ = size;
  apply();
}

void Icon::apply() {
  // Pango sizes are in 1024ths of a point; the window works in pixels at 96 dpi.
  int pangoSize = int(size_ * 0.75 * 1024 + 0.5);
  std::string markup = "<span font_family=\"Material Icons\" size=\"" + std::to_string(pangoSize) + "\"";
  if (color_) {
    char hex[16];
    g_snprintf(hex, sizeof hex, "#%06X", color_->v & 0xFFFFFF);
    markup += std::string(" foreground=\"") + hex + "\"";
    int alpha = int(color_->a() * 65535 + 0.5);
    if (alpha < 65535) markup += " fgalpha=\"" + std::to_string(alpha) + "\"";
  }
  gchar* escaped = g_markup_escape_text(iconLigature(name_).c_str(), -1);
  markup += std::string(">") + escaped + "</span>";
  g_free(escaped);
  set_markup(markup);
  // The glyph is square; keep the box square even before the font is measured.
  set_size_request(int(size_ + 0.5), int(size_ + 0.5));
}

}  // namespace vm
