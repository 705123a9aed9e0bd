#include "toolkit/gradient_panel.h"

#include <cmath>

#include "toolkit/theme_tokens.h"

namespace vm {

std::vector<GradientStop> brandGradient() {
  if (currentTheme().dark) return {{0.0, 0xFF1E40AF}, {0.55, 0xFF1D4ED8}, {1.0, 0xFF0E7C74}};
  return {{0.0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1.0, 0xFF0FB5A6}};
}

GradientPanel::GradientPanel(GradientStops stops, GradientAxis axis, double radius, Gtk::Orientation orientation)
    : Gtk::Box(orientation), stops_(std::move(stops)), axis_(axis), radius_(radius) {
  set_app_paintable(true);
}

GradientPanel::GradientPanel(std::vector<GradientStop> stops, GradientAxis axis, double radius,
                             Gtk::Orientation orientation)
    : GradientPanel(GradientStops([s = std::move(stops)] { return s; }), axis, radius, orientation) {}

void GradientPanel::setStops(GradientStops stops) {
  stops_ = std::move(stops);
  queue_draw();
}

void GradientPanel::setPadding(int padding) {
  setWidgetCss(*this, "padding: " + std::to_string(padding) + "px;");
}

void GradientPanel::setRadius(double radius) {
  radius_ = radius;
  queue_draw();
}

namespace {

// The stops laid along the axis over the box (x, y, w, h).
Cairo::RefPtr<Cairo::LinearGradient> linearGradient(double x, double y, double w, double h,
                                                    const std::vector<GradientStop>& stops, GradientAxis axis) {
  auto g = Cairo::LinearGradient::create(x + axis.x0 * w, y + axis.y0 * h, x + axis.x1 * w, y + axis.y1 * h);
  for (const auto& s : stops) g->add_color_stop_rgba(s.offset, s.color.r(), s.color.g(), s.color.b(), s.color.a());
  return g;
}

}  // namespace

void GradientPanel::paintWhole(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h,
                               const std::vector<GradientStop>& stops, GradientAxis axis) {
  // Drawn at an eighth of the size and scaled up: bilinear scaling gives a
  // linear gradient back within two levels of a channel, and costs the display
  // a fraction of working out each of a window's million pixels.
  constexpr int k = 8;
  if (stops.empty()) return;
  // Near an edge the scaled picture holds the colour of half a small pixel in:
  // unseen over a window, not over a small area with a steep gradient.
  if (w < 512 || h < 512) {
    paint(cr, 0, 0, w, h, 0, stops, axis);
    return;
  }
  const double sw = w / k, sh = h / k;
  auto small = Cairo::Surface::create(cr->get_target(), Cairo::CONTENT_COLOR_ALPHA, int(std::ceil(sw)),
                                      int(std::ceil(sh)));
  // The small picture is filled whole, its last row and column too: a part
  // left out would come back as a faded edge.
  auto to = Cairo::Context::create(small);
  to->set_source(linearGradient(0, 0, sw, sh, stops, axis));
  to->paint();
  auto pattern = Cairo::SurfacePattern::create(small);
  pattern->set_filter(Cairo::FILTER_BILINEAR);
  pattern->set_extend(Cairo::EXTEND_PAD);
  pattern->set_matrix(Cairo::scaling_matrix(1.0 / k, 1.0 / k));
  cr->save();
  cr->rectangle(0, 0, w, h);
  cr->set_source(pattern);
  cr->fill();
  cr->restore();
}

void GradientPanel::paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h,
                          double radius, const std::vector<GradientStop>& stops, GradientAxis axis) {
  if (stops.empty()) return;
  cr->save();
  roundedRect(cr, x, y, w, h, radius);
  cr->set_source(linearGradient(x, y, w, h, stops, axis));
  cr->fill();
  cr->restore();
}

bool GradientPanel::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (stops_) paint(cr, 0, 0, get_allocated_width(), get_allocated_height(), radius_, stops_(), axis_);
  return Gtk::Box::on_draw(cr);
}

}  // namespace vm
