#pragma once
// Small helpers for styling single widgets.

#include <gtkmm.h>

#include <cstdint>
#include <string>

namespace vm {

// An ARGB colour as written in the design tables (0xAARRGGBB).
struct Argb {
  uint32_t v;
  constexpr Argb(uint32_t value = 0xFF000000) : v(value) {}
  constexpr double a() const { return ((v >> 24) & 0xFF) / 255.0; }
  constexpr double r() const { return ((v >> 16) & 0xFF) / 255.0; }
  constexpr double g() const { return ((v >> 8) & 0xFF) / 255.0; }
  constexpr double b() const { return (v & 0xFF) / 255.0; }
  // The same colour at another opacity (0..1).
  constexpr Argb withOpacity(double o) const {
    return Argb((uint32_t(o * 255.0 + 0.5) << 24) | (v & 0xFFFFFF));
  }
  bool operator==(const Argb&) const = default;
  // "rgba(r,g,b,a)" for stylesheets.
  std::string css() const;
  Gdk::RGBA rgba() const;
};

void setSourceColor(const Cairo::RefPtr<Cairo::Context>& cr, Argb c);

// The colour `t` of the way from `a` to `b` (0..1), every channel alpha included.
Argb mix(Argb a, Argb b, double t);

// Gives one widget its own style rules; `css` is the body of a rule for the
// widget itself, "" for none. Only for values worked out while the program
// runs for that one widget: looks live in the theme's stylesheet.
void setWidgetCss(Gtk::Widget& w, const std::string& css);
void addClass(Gtk::Widget& w, const std::string& cls);

// The text sizes and weights the stylesheet has classes for ("text-12-5",
// "weight-700").
inline constexpr double kTextSizes[] = {10, 10.5, 12, 12.5, 13, 14, 15, 16, 18, 20, 24, 26, 32, 48};
inline constexpr int kTextWeights[] = {400, 500, 600, 700, 800};
// "text-12-5" for 12.5.
std::string textSizeClass(double size);
// Sets the size (0: the one it inherits) and weight of a widget's text
// through those classes; a size or weight outside them gets a rule of its own.
void setTextLook(Gtk::Widget& w, double size, int weight);

// Rounded rectangle path.
void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r);

}  // namespace vm
