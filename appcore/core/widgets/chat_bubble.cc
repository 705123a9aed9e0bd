/*
 * Draws and lays out chat bubbles. paintBubble fills a shape chosen by kind, and ChatBubble stacks
 * the wrapped text and an optional footer in a vertical box, painting that shape behind them in
 * on_draw. Its natural width is capped by setWindowWidth, which scales the given width by
 * maxShare_ and queues a resize. While maxWidth_ is still 0, before the first call,
 * get_preferred_width_vfunc leaves the width as the box computes it.
 */
#include "core/widgets/chat_bubble.h"

#include <algorithm>
#include <cmath>

#include "app/theme/app_theme.h"
#include "core/utils/text.h"
#include "toolkit/style.h"

namespace vm {

namespace {
constexpr double kRadius = 18;
constexpr double kSharp = 4;
constexpr Argb kGradientFrom = 0xFF3B6BF0;
constexpr Argb kGradientTo = 0xFF1D4ED8;
constexpr Argb kNoticeFill = 0xFFF1F5F9;
constexpr Argb kLineLight = 0xFFE2E8F0;
constexpr Argb kLineDark = 0xFF334155;

// A rectangle with a radius per corner: top-left, top-right, bottom-right, bottom-left.
void cornerRect(const Cairo::RefPtr<Cairo::Context>& cr, double x, double y, double w, double h, double tl,
                double tr, double br, double bl) {
  // A new sub-path keeps the first arc from being joined by a line to any earlier current point.
  // The arcs run clockwise from the top-right corner, each centred one radius in from both edges.
  cr->begin_new_sub_path();
  cr->arc(x + w - tr, y + tr, tr, -M_PI / 2, 0);
  cr->arc(x + w - br, y + h - br, br, 0, M_PI / 2);
  cr->arc(x + bl, y + h - bl, bl, M_PI / 2, M_PI);
  cr->arc(x + tl, y + tl, tl, M_PI, 3 * M_PI / 2);
  cr->close_path();
}

std::string markup(const std::string& text, double lineHeight) {
  char lh[G_ASCII_DTOSTR_BUF_SIZE];
  g_ascii_formatd(lh, sizeof lh, "%.2f", lineHeight);
  return std::string("<span line_height=\"") + lh + "\">" + markupEscaped(text) + "</span>";
}
}  // namespace

void paintBubble(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h, BubbleKind kind) {
  const ThemeData& t = AppTheme::current();
  if (kind == BubbleKind::notice) {
    // A radius of half the height makes both ends semicircles.
    roundedRect(cr, 0, 0, w, h, h / 2);
    setSourceColor(cr, kNoticeFill);
    cr->fill();
    return;
  }
  if (kind == BubbleKind::mine) {
    // The sharp corner is bottom-right, and the gradient runs diagonally from (0, 0) to (w, h).
    cornerRect(cr, 0, 0, w, h, kRadius, kRadius, kSharp, kRadius);
    auto g = Cairo::LinearGradient::create(0, 0, w, h);
    g->add_color_stop_rgba(0, kGradientFrom.r(), kGradientFrom.g(), kGradientFrom.b(), 1);
    g->add_color_stop_rgba(1, kGradientTo.r(), kGradientTo.g(), kGradientTo.b(), 1);
    cr->set_source(g);
    cr->fill();
    return;
  }
  // Insetting by half a pixel puts the 1-pixel stroke on whole pixels inside the allocation. Here
  // the sharp corner is bottom-left.
  cornerRect(cr, 0.5, 0.5, w - 1, h - 1, kRadius, kRadius, kRadius, kSharp);
  setSourceColor(cr, t.card);
  // fill_preserve keeps the path so the same outline can be stroked next.
  cr->fill_preserve();
  setSourceColor(cr, t.dark ? kLineDark : kLineLight);
  cr->set_line_width(1);
  cr->stroke();
}

ChatBubble::ChatBubble(BubbleKind kind, const std::string& text, double lineHeight, double maxShare,
                       std::optional<std::string> footer)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4), kind_(kind), maxShare_(maxShare) {
  set_app_paintable(true);
  // markup escapes the text, so any angle brackets in a message show as written instead of being
  // read as Pango markup.
  text_.set_markup(markup(text, lineHeight));
  text_.set_line_wrap(true);
  text_.set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  text_.set_selectable(false);
  switch (kind) {
    case BubbleKind::mine:
      set_halign(Gtk::ALIGN_END);
      addClass(text_, "vm-chat-mine");
      text_.set_xalign(0);
      break;
    case BubbleKind::other:
      set_halign(Gtk::ALIGN_START);
      text_.set_xalign(0);
      break;
    case BubbleKind::notice:
      set_halign(Gtk::ALIGN_CENTER);
      addClass(text_, "vm-chat-notice");
      text_.set_justify(Gtk::JUSTIFY_CENTER);
      text_.set_xalign(0.5);
      break;
  }
  const int padX = 14;
  const int padY = kind == BubbleKind::notice ? 6 : 10;
  text_.set_margin_start(padX);
  text_.set_margin_end(padX);
  text_.set_margin_top(padY);
  // With a footer, the footer's own bottom margin supplies the padding under the text.
  text_.set_margin_bottom(footer ? 0 : padY);
  pack_start(text_, Gtk::PACK_SHRINK);
  if (footer) {
    auto* meta = Gtk::manage(new Gtk::Label(*footer));
    addClass(*meta, "vm-chat-meta");
    // The footer is right-aligned only in the user's own bubbles; other and notice bubbles align
    // it left.
    meta->set_xalign(kind == BubbleKind::mine ? 1 : 0);
    meta->set_ellipsize(Pango::ELLIPSIZE_END);
    meta->set_margin_start(padX);
    meta->set_margin_end(padX);
    meta->set_margin_bottom(padY);
    pack_start(*meta, Gtk::PACK_SHRINK);
  }
  show_all();
}

void ChatBubble::setWindowWidth(int width) {
  // Example: a width of 800 with a share of 0.7 gives 560. An unchanged result skips the resize.
  int w = std::max(0, int(std::floor(width * maxShare_)));
  if (w == maxWidth_) return;
  maxWidth_ = w;
  queue_resize();
}

void ChatBubble::get_preferred_width_vfunc(int& minimum, int& natural) const {
  Gtk::Box::get_preferred_width_vfunc(minimum, natural);
  // The natural width is clipped to the cap but never below the minimum, so an unbreakable run
  // still fits. Example: natural 900, minimum 120, cap 560 gives 560.
  if (maxWidth_ > 0) natural = std::max(minimum, std::min(natural, maxWidth_));
}

bool ChatBubble::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  paintBubble(cr, get_allocated_width(), get_allocated_height(), kind_);
  // The shape is painted first, then the children on top of it.
  return Gtk::Box::on_draw(cr);
}

}  // namespace vm
