#include "features/splash/splash_page.h"

#include <pangomm.h>

#include <algorithm>
#include <cmath>

#include "core/widgets/velmora_logo.h"
#include "data/api/token_store.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/navigator.h"
#include "toolkit/style.h"

namespace vm {

namespace {

Glib::RefPtr<Pango::Layout> textLayout(const Cairo::RefPtr<Cairo::Context>& cr, const Glib::ustring& markup,
                                       double size, Pango::Weight weight, double letterSpacing) {
  auto layout = Pango::Layout::create(cr);
  Pango::FontDescription font("Roboto");
  font.set_weight(weight);
  font.set_absolute_size(size * PANGO_SCALE);
  layout->set_font_description(font);
  layout->set_markup(markup);
  if (letterSpacing != 0) {
    Pango::AttrList attrs = layout->get_attributes();
    auto ls = Pango::Attribute::create_attr_letter_spacing(int(letterSpacing * PANGO_SCALE));
    attrs.insert(ls);
    layout->set_attributes(attrs);
  }
  return layout;
}

}  // namespace

SplashPage::SplashPage(const TokenStore& tokens) : tokens_(tokens) {
  setTitleBarVisible(false);
  canvas_.signal_draw().connect(sigc::mem_fun(*this, &SplashPage::onDraw));
  setBody(canvas_);
  controller_.onTick = [this] { canvas_.queue_draw(); };
  controller_.forward();
  // Counted from creation, not from the end of the animation.
  delay_.start(kDelayMs, [this] { leave(); });
}

void SplashPage::paintBackground(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h) {
  GradientPanel::paintWhole(cr, w, h, {{0.0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1.0, 0xFF0FB5A6}},
                            GradientAxis::diagonal());
}

void SplashPage::leave() {
  if (!isShown()) return;
  if (auto* nav = navigator()) nav->replaceNamed(tokens_.hasToken() ? "/home" : "/login");
}

bool SplashPage::onDraw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = canvas_.get_allocated_width();
  const double h = canvas_.get_allocated_height();

  paintBackground(cr, w, h);

  // The group fades in from nothing: the first frame is the background alone,
  // so it waits for no font.
  const double t = controller_.value();
  if (t <= 0.0) return true;

  const double markSize = 96;
  auto word = textLayout(cr, "<span foreground=\"#FFFFFF\">Vel</span><span foreground=\"#BFF4EE\">mora</span>", 32,
                         Pango::Weight(800), -0.5);
  auto tagline = textLayout(cr, "Xodimlar uchun yagona markaz", 14, Pango::WEIGHT_MEDIUM, 0);
  int wordW, wordH, tagW, tagH;
  word->get_pixel_size(wordW, wordH);
  tagline->get_pixel_size(tagW, tagH);
  const double groupH = markSize + 24 + wordH + 8 + tagH;
  const double top = (h - groupH) / 2;
  const double cx = w / 2, cy = h / 2;

  auto paintGroup = [&](const Cairo::RefPtr<Cairo::Context>& to) {
    VelmoraMark::paint(to, cx - markSize / 2, top, markSize, LogoVariant::dark);
    to->move_to(cx - wordW / 2.0, top + markSize + 24);
    word->show_in_cairo_context(to);
    to->move_to(cx - tagW / 2.0, top + markSize + 24 + wordH + 8);
    to->set_source_rgba(1, 1, 1, 0.85);
    tagline->show_in_cairo_context(to);
  };

  const double opacity = t;
  const double scale = 0.85 + 0.15 * curves::easeOutBack()(t);

  if (t >= 1.0) {
    still_ = {};
    cr->push_group();
    paintGroup(cr);
    cr->pop_group_to_source();
    cr->paint_with_alpha(opacity);
    return true;
  }
  // While zooming in, the group is drawn once at full size and scaled as a
  // picture: text drawn at a new scale on every frame left a rasterised copy
  // of each glyph at every scale in the font caches, for good. The picture is
  // one like the window's own (on X, kept by the server): text drawn into a
  // client-side image would set up a glyph cache of its own, for good too.
  if (!still_.surface || still_.canvasW != int(w) || still_.canvasH != int(h)) {
    const double groupW = std::max({markSize, double(wordW), double(tagW)});
    const int x0 = int(std::floor(cx - groupW / 2)) - 2, y0 = int(std::floor(top)) - 2;
    const int x1 = int(std::ceil(cx + groupW / 2)) + 2, y1 = int(std::ceil(top + groupH)) + 2;
    still_.surface = Cairo::Surface::create(cr->get_target(), Cairo::CONTENT_COLOR_ALPHA, x1 - x0, y1 - y0);
    still_.x = x0, still_.y = y0, still_.canvasW = int(w), still_.canvasH = int(h);
    auto to = Cairo::Context::create(still_.surface);
    to->translate(-x0, -y0);
    paintGroup(to);
  }
  cr->translate(cx, cy);
  cr->scale(scale, scale);
  cr->translate(-cx, -cy);
  cr->set_source(still_.surface, still_.x, still_.y);
  cr->paint_with_alpha(opacity);
  return true;
}

}  // namespace vm
