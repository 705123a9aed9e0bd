#pragma once
// Soft shadows under rounded boxes, as CSS box-shadow draws them, for
// custom-drawn surfaces, and a container that lays one under its child.

#include <gtkmm.h>

#include "toolkit/theme_tokens.h"

namespace vm {

// Paints shadows, keeping the blurred mask of the last box it painted.
class ShadowPainter {
 public:
  // The shadow of the rounded box (x, y, w, h, radius).
  void paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double radius,
             const Shadow& shadow);
  // How far the shadow reaches past its box on each side.
  static Gdk::Rectangle reach(const Gdk::Rectangle& box, const Shadow& shadow);

 private:
  Cairo::RefPtr<Cairo::Surface> mask_;  // like the surface it was first drawn on
  int maskW_ = -1, maskH_ = -1;
  double maskRadius_ = -1, maskBlur_ = -1, maskSpread_ = 0;
};

// Draws `shadow` under itself, a rounded box of `radius`; the child covers the box.
// The shadow may spill past the allocation, as a CSS shadow does.
class ShadowBox : public Gtk::Box {
 public:
  explicit ShadowBox(double radius, Shadow shadow = AppShadows::brand);
  void setShadow(const Shadow& shadow);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_size_allocate(Gtk::Allocation& allocation) override;

 private:
  double radius_;
  Shadow shadow_;
  ShadowPainter painter_;
};

}  // namespace vm
