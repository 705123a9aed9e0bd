#pragma once
// A container that draws a linear gradient behind its children, with rounded
// corners. The stops are asked for at every draw, so stops read from the
// current theme follow a theme switch. Pad it with setPadding: a border width
// would shrink the painted area with the children.

#include <gtkmm.h>

#include <functional>
#include <vector>

#include "toolkit/style.h"

namespace vm {

struct GradientStop {
  double offset;  // 0..1 along the axis
  Argb color;
};

// The gradient's axis in the panel's own unit square: (0,0) top left, (1,1) bottom right.
struct GradientAxis {
  double x0, y0, x1, y1;
  static constexpr GradientAxis diagonal() { return {0, 0, 1, 1}; }
  static constexpr GradientAxis vertical() { return {0, 0, 0, 1}; }
  static constexpr GradientAxis horizontal() { return {0, 0, 1, 0}; }
};

using GradientStops = std::function<std::vector<GradientStop>()>;

// The brand's hero gradient (blue into teal), in the current theme.
std::vector<GradientStop> brandGradient();

class GradientPanel : public Gtk::Box {
 public:
  GradientPanel(GradientStops stops, GradientAxis axis = GradientAxis::diagonal(), double radius = 18,
                Gtk::Orientation orientation = Gtk::ORIENTATION_VERTICAL);
  GradientPanel(std::vector<GradientStop> stops, GradientAxis axis = GradientAxis::diagonal(), double radius = 18,
                Gtk::Orientation orientation = Gtk::ORIENTATION_VERTICAL);

  void setStops(GradientStops stops);
  void setRadius(double radius);
  // Inner spacing between the painted edge and the children.
  void setPadding(int padding);

  // Paints the gradient into the rounded box (x, y, w, h), for custom drawing.
  static void paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double radius,
                    const std::vector<GradientStop>& stops, GradientAxis axis);
  // The same over a whole square-cornered area (a window's background), at a
  // fraction of the cost.
  static void paintWhole(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h,
                         const std::vector<GradientStop>& stops, GradientAxis axis);

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;

 private:
  GradientStops stops_;
  GradientAxis axis_;
  double radius_;
};

}  // namespace vm
