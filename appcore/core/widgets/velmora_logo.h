#pragma once
// The Velmora mark: the brand drawing (assets/brand), painted with cairo.

#include <gtkmm.h>

namespace vm {

enum class LogoVariant {
  brand,  // brand colours, for light backgrounds
  dark,   // reversed, for dark or coloured backgrounds
};

class VelmoraMark : public Gtk::DrawingArea {
 public:
  VelmoraMark(double size, LogoVariant variant);

  void setVariant(LogoVariant variant);
  LogoVariant variant() const { return variant_; }

  // Paints the mark fitted into the square (x, y, size), for custom drawing.
  static void paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double size, LogoVariant variant);
  // The brand drawing of the variant, "assets/brand/...": what paint() reproduces.
  static const char* asset(LogoVariant variant);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  double size_;
  LogoVariant variant_;
};

}  // namespace vm
