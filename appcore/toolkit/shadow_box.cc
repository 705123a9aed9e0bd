/*
 * Draws CSS-style box shadows by filling the rounded box into an alpha mask, blurring it with
 * three box-blur passes per axis, and painting the shadow colour through that mask. ShadowPainter
 * reuses its mask until size, radius, blur or spread changes, so offset and colour changes cost no
 * new blur. ShadowBox paints the shadow before its children and widens its clip so the blur may
 * spill past the allocation.
 */
#include "toolkit/shadow_box.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "toolkit/style.h"

namespace vm {

namespace {

// CSS blur radius to Gaussian deviation, as browsers and GTK take it.
double sigmaOf(const Shadow& s) { return s.blur / 2.0; }
// Three deviations hold nearly all of a Gaussian, plus one pixel: blur 8 gives sigma 4 and a pad
// of 13.
int padOf(const Shadow& s) { return int(std::ceil(sigmaOf(s) * 3)) + 1; }

// One box-blur pass along rows (or columns) of an A8 image.
void boxBlur(unsigned char* data, int w, int h, int stride, int r, bool horizontal) {
  if (r <= 0) return;
  int n = horizontal ? w : h, lines = horizontal ? h : w;
  std::vector<unsigned char> line(static_cast<size_t>(n));
  for (int l = 0; l < lines; ++l) {
    auto at = [&](int i) -> unsigned char& {
      return horizontal ? data[l * stride + i] : data[i * stride + l];
    };
    for (int i = 0; i < n; ++i) line[size_t(i)] = at(i);
    int sum = 0, span = 2 * r + 1;
    // The first window spans -r..r with pixels outside the line as zero; each step then drops the
    // pixel leaving and adds the one entering, so a pass costs the same whatever r is. The copy in
    // `line` is read because the image itself is overwritten as it goes.
    for (int i = -r; i <= r; ++i) sum += (i >= 0 && i < n) ? line[size_t(i)] : 0;
    for (int i = 0; i < n; ++i) {
      at(i) = static_cast<unsigned char>(sum / span);
      int out = i - r, in = i + r + 1;
      if (out >= 0) sum -= line[size_t(out)];
      if (in < n) sum += line[size_t(in)];
    }
  }
}

// Three box blurs come close to a Gaussian of this deviation.
void gaussianBlur(const Cairo::RefPtr<Cairo::ImageSurface>& s, double sigma) {
  s->flush();
  unsigned char* data = s->get_data();
  int w = s->get_width(), h = s->get_height(), stride = s->get_stride();
  // Picks odd box widths lower and lower+2, with m passes of the lower, whose combined variance
  // nears sigma squared: sigma 4 gives ideal 8.06, lower 7, upper 9, m = lround(-48 / -32) = 2, so
  // radii 3, 3, 4.
  double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
  int lower = int(std::floor(ideal));
  if (lower % 2 == 0) --lower;
  int upper = lower + 2;
  int m = int(std::lround((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4)));
  for (int pass = 0; pass < 3; ++pass) {
    int r = ((pass < m ? lower : upper) - 1) / 2;
    boxBlur(data, w, h, stride, r, true);
    boxBlur(data, w, h, stride, r, false);
  }
  s->mark_dirty();
}

}  // namespace

Gdk::Rectangle ShadowPainter::reach(const Gdk::Rectangle& box, const Shadow& shadow) {
  // The pad covers the blur and the spread's size; flooring the offset and the extra pixel round
  // the rectangle outward.
  int pad = padOf(shadow) + int(std::ceil(std::abs(shadow.spread)));
  return Gdk::Rectangle(box.get_x() + int(std::floor(shadow.dx)) - pad, box.get_y() + int(std::floor(shadow.dy)) - pad,
                        box.get_width() + 2 * pad + 1, box.get_height() + 2 * pad + 1);
}

void ShadowPainter::paint(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h,
                          double radius, const Shadow& shadow) {
  if (w <= 0 || h <= 0 || shadow.color.a() <= 0) return;
  const int pad = padOf(shadow);
  const double bw = w + 2 * shadow.spread, bh = h + 2 * shadow.spread;
  const int mw = int(std::ceil(bw)) + 2 * pad, mh = int(std::ceil(bh)) + 2 * pad;
  if (!mask_ || mw != maskW_ || mh != maskH_ || radius != maskRadius_ || shadow.blur != maskBlur_ ||
      shadow.spread != maskSpread_) {
    auto blurred = Cairo::ImageSurface::create(Cairo::FORMAT_A8, mw, mh);
    auto mc = Cairo::Context::create(blurred);
    // The box is drawn pad pixels in so the blur has room on every side; spread also grows the
    // corner radius, which is clamped at zero when spread is negative.
    roundedRect(mc, pad, pad, bw, bh, std::max(0.0, radius + shadow.spread));
    mc->set_source_rgba(0, 0, 0, 1);
    mc->fill();
    mc.clear();
    gaussianBlur(blurred, sigmaOf(shadow));
    // Kept where the window's pixels are (on X, by the server): sent there
    // once instead of at every frame, and off this program's heap.
    mask_ = Cairo::Surface::create(cr->get_target(), Cairo::CONTENT_ALPHA, mw, mh);
    mc = Cairo::Context::create(mask_);
    mc->set_operator(Cairo::OPERATOR_SOURCE);
    mc->set_source(blurred, 0, 0);
    mc->paint();
    maskW_ = mw;
    maskH_ = mh;
    maskRadius_ = radius;
    maskBlur_ = shadow.blur;
    maskSpread_ = shadow.spread;
  }
  cr->save();
  setSourceColor(cr, shadow.color);
  // The mask's origin lies pad plus spread up and left of the box, so its filled shape lands on
  // the box moved by the offset.
  cr->mask(mask_, x - shadow.spread - pad + shadow.dx, y - shadow.spread - pad + shadow.dy);
  cr->restore();
}

ShadowBox::ShadowBox(double radius, Shadow shadow) : radius_(radius), shadow_(shadow) {}

void ShadowBox::setShadow(const Shadow& shadow) {
  shadow_ = shadow;
  queue_resize();
}

void ShadowBox::on_size_allocate(Gtk::Allocation& allocation) {
  Gtk::Box::on_size_allocate(allocation);
  // Widen the drawn area so the parent lets the shadow show past the box.
  Gdk::Rectangle clip = get_clip();
  Gdk::Rectangle shadow = ShadowPainter::reach(allocation, shadow_);
  clip.join(shadow);
  set_clip(clip);
}

bool ShadowBox::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  painter_.paint(cr, 0, 0, get_allocated_width(), get_allocated_height(), radius_, shadow_);
  // The shadow is painted first so the children draw over it.
  return Gtk::Box::on_draw(cr);
}

}  // namespace vm
