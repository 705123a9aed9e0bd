#include "toolkit/gradient_panel.h"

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

void GradientPanel::paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h,
                          double radius, const std::vector<GradientStop>& stops, GradientAxis axis) {
  if (stops.empty()) return;
  auto g = Cairo::LinearGradient::create(x + axis.x0 * w, y + axis.y0 * h, x + axis.x1 * w, y + axis.y1 * h);
  for (const auto& s : stops) g->add_color_stop_rgba(s.offset, s.color.r(), s.color.g(), s.color.b(), s.color.a());
  cr->save();
  roundedRect(cr, x, y, w, h, radius);
  cr->set_source(g);
  cr->fill();
  cr->restore();
}

bool GradientPanel::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  if (stops_) paint(cr, 0, 0, get_allocated_width(), get_allocated_height(), radius_, stops_(), axis_);
  return Gtk::Box::on_draw(cr);
}

}  // namespace vm
