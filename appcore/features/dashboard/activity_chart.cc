/*
 * Draws the dashboard's activity bars with Cairo. The heights come precomputed from
 * activityBarHeights and are scaled by an eased animation value that runs once, the first time the
 * widget is mapped. Each point gets an equal slot across the width, with its date centred under
 * the bar, and activityChart wraps the bars in a card under a title row.
 */
#include "features/dashboard/activity_chart.h"

#include <algorithm>

#include "app/theme/app_theme.h"
#include "core/widgets/app_card.h"
#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "features/dashboard/dashboard_format.h"
#include "toolkit/curves.h"
#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
constexpr double kBarArea = 62;   // tallest bar
constexpr double kLabelGap = 8;   // between the base line and the dates
constexpr double kAreaHeight = 90;
constexpr double kBarSideSpace = 4;  // on either side of each bar
constexpr Argb kBlueLight = 0xFF3B6BF0;
constexpr Argb kEmpty = 0xFFE2E8F0;
}  // namespace

namespace dashboard {

ActivityBars::ActivityBars(std::vector<ActivityPoint> points)
    : points_(std::move(points)), heights_(activityBarHeights(points_)) {
  // Only the height is fixed; the width follows the allocation and is split among the points at
  // draw time.
  set_size_request(-1, int(kAreaHeight));
  grow_.onTick = [this] { queue_draw(); };
}

void ActivityBars::on_map() {
  Gtk::DrawingArea::on_map();
  // started_ keeps a later remap from growing the bars a second time.
  if (!started_) {
    started_ = true;
    grow_.forward();
  }
}

bool ActivityBars::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width();
  const size_t n = points_.size();
  // With no points nothing is drawn, which also avoids dividing by zero for the slot width.
  if (n == 0) return true;
  // An ease-out curve, so the bars rise quickly and then settle.
  static const Curve ease = cubic(0.215, 0.61, 0.355, 1.0);
  const double p = ease(grow_.value());
  const double slot = w / double(n);
  // Each bar leaves 4 px on either side inside its slot but stays at least 1 px wide: with a width
  // of 280 and 7 points, a slot is 40 and a bar is 32.
  const double barW = std::max(1.0, slot - 2 * kBarSideSpace);
  const double base = kBarArea + 4;
  const ThemeData& t = AppTheme::current();
  for (size_t i = 0; i < n; ++i) {
    const double x = slot * double(i) + kBarSideSpace;
    const bool empty = points_[i].tests < 1;
    // Days with no tests show their final grey stub at once. Other days grow with the animation
    // but never drop below 4 px.
    const double h = empty ? heights_[i] : std::max(4.0, heights_[i] * p);
    // The corner radius is at most 6 px and no more than half of the bar's smaller side, so short
    // or thin bars still get a valid shape.
    roundedRect(cr, x, base - h, barW, h, std::min(6.0, std::min(barW, h) / 2));
    if (empty) {
      setSourceColor(cr, kEmpty);
    } else {
      auto g = Cairo::LinearGradient::create(x, base - h, x + barW, base);
      g->add_color_stop_rgba(0, kBlueLight.r(), kBlueLight.g(), kBlueLight.b(), 1);
      g->add_color_stop_rgba(1, palette::kBlue.r(), palette::kBlue.g(), palette::kBlue.b(), 1);
      cr->set_source(g);
    }
    cr->fill();

    auto layout = create_pango_layout(points_[i].date);
    Pango::FontDescription font("Roboto 10px");
    font.set_absolute_size(10 * PANGO_SCALE);
    layout->set_font_description(font);
    // Each date is limited to its slot's width and ellipsized, so a long label cannot run into its
    // neighbour's.
    layout->set_width(int(slot * PANGO_SCALE));
    layout->set_ellipsize(Pango::ELLIPSIZE_END);
    layout->set_alignment(Pango::ALIGN_CENTER);
    setSourceColor(cr, t.mutedText);
    cr->move_to(slot * double(i), base + kLabelGap - 2);
    layout->show_in_cairo_context(cr);
  }
  return true;
}

}  // namespace dashboard

Gtk::Widget* activityChart(const std::vector<ActivityPoint>& points) {
  auto* column = vbox(12);
  auto* title = hbox(8);
  title->pack_start(*Gtk::manage(new Icon("show_chart", 20, palette::kBlue)), Gtk::PACK_SHRINK);
  title->pack_start(*roleLabel("So'nggi 7 kun faolligi", TextRole::titleSmall), Gtk::PACK_SHRINK);
  column->pack_start(*title, Gtk::PACK_SHRINK);
  column->pack_start(*Gtk::manage(new dashboard::ActivityBars(points)), Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(column, 16));
}

}  // namespace vm
