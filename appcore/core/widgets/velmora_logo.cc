#include "core/widgets/velmora_logo.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {

// The mark is drawn with cairo from the brand drawing's own geometry (a 128-unit
// square), so showing it does not load an SVG library at start-up.
constexpr double kUnits = 128;

struct Rgba {
  double r, g, b, a = 1;
};

constexpr Rgba hex(unsigned rgb, double alpha = 1) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

void roundedRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double side, double r) {
  cr->begin_new_sub_path();
  cr->arc(x + side - r, y + r, r, -M_PI / 2, 0);
  cr->arc(x + side - r, y + side - r, r, 0, M_PI / 2);
  cr->arc(x + r, y + side - r, r, M_PI / 2, M_PI);
  cr->arc(x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

void setColor(const Cairo::RefPtr<Cairo::Context>& cr, Rgba c) { cr->set_source_rgba(c.r, c.g, c.b, c.a); }

Cairo::RefPtr<Cairo::LinearGradient> gradient(double x0, double y0, double x1, double y1, Rgba from, Rgba to) {
  auto g = Cairo::LinearGradient::create(x0, y0, x1, y1);
  g->add_color_stop_rgba(0, from.r, from.g, from.b, from.a);
  g->add_color_stop_rgba(1, to.r, to.g, to.b, to.a);
  return g;
}

// The two strokes of the V: left from (37, 36), right from (91, 36), meeting at (64, 92).
void stroke(const Cairo::RefPtr<Cairo::Context>& cr, double fromX) {
  cr->move_to(fromX, 36);
  cr->line_to(64, 92);
  cr->set_line_width(17);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->stroke();
}

void paintBrand(const Cairo::RefPtr<Cairo::Context>& cr) {
  roundedRect(cr, 4, 4, 120, 32);
  cr->set_source(gradient(4, 4, 124, 124, hex(0xEEF3FF), hex(0xE6F8F6)));
  cr->fill();
  roundedRect(cr, 4.75, 4.75, 118.5, 31.25);
  setColor(cr, hex(0x1D4ED8, 0.12));
  cr->set_line_width(1.5);
  cr->stroke();
  cr->set_source(gradient(0, 36, 0, 92, hex(0x2563EB), hex(0x1D4ED8)));
  stroke(cr, 37);
  setColor(cr, hex(0x0FB5A6));
  stroke(cr, 91);
}

void paintReversed(const Cairo::RefPtr<Cairo::Context>& cr) {
  roundedRect(cr, 4, 4, 120, 32);
  setColor(cr, hex(0xFFFFFF, 0.1));
  cr->fill();
  roundedRect(cr, 5.5, 5.5, 117, 30.5);
  setColor(cr, hex(0xFFFFFF, 0.9));
  cr->set_line_width(3);
  cr->stroke();
  setColor(cr, hex(0xFFFFFF));
  stroke(cr, 37);
  setColor(cr, hex(0xBFF4EE));
  stroke(cr, 91);
}

}  // namespace

const char* VelmoraMark::asset(LogoVariant variant) {
  return variant == LogoVariant::dark ? "assets/brand/vm-icon-reversed.svg" : "assets/brand/vm-icon-primary.svg";
}

VelmoraMark::VelmoraMark(double size, LogoVariant variant) : size_(size), variant_(variant) {
  int px = int(size + 0.5);
  set_size_request(px, px);
  get_accessible()->set_name("Velmora logotipi");
}

void VelmoraMark::setVariant(LogoVariant variant) {
  if (variant == variant_) return;
  variant_ = variant;
  queue_draw();
}

void VelmoraMark::paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double size,
                        LogoVariant variant) {
  if (size <= 0) return;
  cr->save();
  cr->translate(x, y);
  cr->scale(size / kUnits, size / kUnits);
  if (variant == LogoVariant::dark)
    paintReversed(cr);
  else
    paintBrand(cr);
  cr->restore();
}

bool VelmoraMark::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  double w = get_allocated_width(), h = get_allocated_height();
  double side = std::min({size_, w, h});
  paint(cr, (w - side) / 2, (h - side) / 2, side, variant_);
  return true;
}

}  // namespace vm
