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

// Gives one widget its own style rules; `css` is the body of a rule for the widget itself.
void setWidgetCss(Gtk::Widget& w, const std::string& css);
void addClass(Gtk::Widget& w, const std::string& cls);

// Rounded rectangle path.
void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double r);

}  // namespace vm
