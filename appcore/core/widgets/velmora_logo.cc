/*
 * Draws the brand mark with cairo in a 128-unit square, in a brand or a reversed colourway. The
 * static paint() maps that square onto any target square and picks the colourway. on_draw calls it
 * with the largest square that fits both the allocation and the requested size, centred. asset()
 * only names the drawing file each variant reproduces.
 */
#include "core/widgets/velmora_logo.h"

#include <algorithm>
#include <cmath>

#include "toolkit/style.h"

namespace vm {

namespace {

// The mark is drawn with cairo from the brand drawing's own geometry (a 128-unit
// square), so showing it does not load an SVG library at start-up.
constexpr double kUnits = 128;

// Two stops: `from` at the start point and `to` at the end, in the current user space.
Cairo::RefPtr<Cairo::LinearGradient> gradient(double x0, double y0, double x1, double y1, Argb from, Argb to) {
  auto g = Cairo::LinearGradient::create(x0, y0, x1, y1);
  g->add_color_stop_rgba(0, from.r(), from.g(), from.b(), from.a());
  g->add_color_stop_rgba(1, to.r(), to.g(), to.b(), to.a());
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
  // The tile spans units 4 to 124 with corner radius 32. The outline path sits 0.75 inside it, so
  // its 1.5-unit stroke reaches exactly to the tile's edge.
  roundedRect(cr, 4, 4, 120, 120, 32);
  cr->set_source(gradient(4, 4, 124, 124, Argb(0xFFEEF3FF), Argb(0xFFE6F8F6)));
  cr->fill();
  roundedRect(cr, 4.75, 4.75, 118.5, 118.5, 31.25);
  setSourceColor(cr, Argb(0xFF1D4ED8).withOpacity(0.12));
  cr->set_line_width(1.5);
  cr->stroke();
  // The left stroke's gradient runs vertically over y 36 to 92, the same extent as the stroke.
  cr->set_source(gradient(0, 36, 0, 92, Argb(0xFF2563EB), Argb(0xFF1D4ED8)));
  stroke(cr, 37);
  setSourceColor(cr, Argb(0xFF0FB5A6));
  stroke(cr, 91);
}

void paintReversed(const Cairo::RefPtr<Cairo::Context>& cr) {
  roundedRect(cr, 4, 4, 120, 120, 32);
  setSourceColor(cr, Argb(0xFFFFFFFF).withOpacity(0.1));
  cr->fill();
  // The path is inset by half the 3-unit line width, so the ring's outer edge falls on the tile's
  // edge at 4.
  roundedRect(cr, 5.5, 5.5, 117, 117, 30.5);
  setSourceColor(cr, Argb(0xFFFFFFFF).withOpacity(0.9));
  cr->set_line_width(3);
  cr->stroke();
  setSourceColor(cr, Argb(0xFFFFFFFF));
  stroke(cr, 37);
  setSourceColor(cr, Argb(0xFFBFF4EE));
  stroke(cr, 91);
}

}  // namespace

const char* VelmoraMark::asset(LogoVariant variant) {
  return variant == LogoVariant::dark ? "assets/brand/vm-icon-reversed.svg" : "assets/brand/vm-icon-primary.svg";
}

VelmoraMark::VelmoraMark(double size, LogoVariant variant) : size_(size), variant_(variant) {
  // The size is rounded to whole pixels, so 31.5 becomes 32.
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
  // A zero or negative size draws nothing instead of applying a zero or flipped scale.
  if (size <= 0) return;
  cr->save();
  cr->translate(x, y);
  // For example, size 64 gives a scale of 0.5, so the tile's 120 units become 60 pixels.
  cr->scale(size / kUnits, size / kUnits);
  if (variant == LogoVariant::dark)
    paintReversed(cr);
  else
    paintBrand(cr);
  cr->restore();
}

bool VelmoraMark::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  double w = get_allocated_width(), h = get_allocated_height();
  // For example, size_ 48 in a 100 × 40 allocation gives a side of 40, drawn at (30, 0).
  double side = std::min({size_, w, h});
  paint(cr, (w - side) / 2, (h - side) / 2, side, variant_);
  return true;
}

}  // namespace vm
