/*
 * Draws one bar per given day, in the reverse of the given order, with hours above each bar and
 * the short day name below. All bars stand on one shared base line. The controller _c starts the
 * first time the area is mapped, and each tick queues a redraw. progress eases the controller's
 * value with a cubic curve. Bar heights and value labels both scale with it, so bars grow and
 * numbers count up together. Bar::height and Bar::valueLabel keep the per-bar math apart from the
 * drawing.
 */
#include "features/attendance/weekly_hours_chart.h"

#include <algorithm>

#include "app/theme/app_theme.h"
#include "core/widgets/app_card.h"
#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "features/attendance/attendance_format.h"
#include "toolkit/curves.h"
#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
constexpr Argb kEmptyFill = 0xFFE2E8F0;
constexpr double kSideSpace = 4;
// The area height adds kHeadroom, so it must not be negative.
static_assert(attendance::Bar::kHeadroom >= 0);
constexpr double kLabelSize = 11;

// Built on first use and shared by every chart.
const Curve& easeOutCubic() {
  static const Curve c = cubic(0.215, 0.61, 0.355, 1.0);
  return c;
}

// Centers text in a box width wide whose top left is (x, y), ellipsizing at the end when it does
// not fit. One layout is reused for every label of a draw call.
void drawText(const Glib::RefPtr<Pango::Layout>& layout, const Cairo::RefPtr<Cairo::Context>& cr,
              const std::string& text, bool bold, double x, double y, double width, Argb color) {
  layout->set_text(text);
  Pango::FontDescription font("Roboto");
  font.set_absolute_size(kLabelSize * PANGO_SCALE);
  font.set_weight(bold ? Pango::WEIGHT_BOLD : Pango::WEIGHT_NORMAL);
  layout->set_font_description(font);
  layout->set_width(int(width * PANGO_SCALE));
  layout->set_ellipsize(Pango::ELLIPSIZE_END);
  layout->set_alignment(Pango::ALIGN_CENTER);
  setSourceColor(cr, color);
  cr->move_to(x, y);
  layout->show_in_cairo_context(cr);
}
}  // namespace

namespace attendance {

// Hours that are not above 0, NaN included, get kMinHeight, so an empty day still shows a stub.
// Otherwise the share of fullScale is capped at 1, scaled by kMaxHeight and p, and clamped into
// the min and max. Example with fullScale 10: 7.5 h at p = 1 gives 0.75 of kMaxHeight, and 12 h
// gives the full height.
double Bar::height(double hours, double fullScale, double p) {
  if (!(hours > 0)) return kMinHeight;
  double share = std::clamp(hours / fullScale, 0.0, 1.0);
  return std::clamp(share * kMaxHeight * p, kMinHeight, kMaxHeight);
}

// Shows hours times p, so the label counts up with the bar. Example: 7.5 h at p = 0.5 is 3.75,
// which reads "3.8".
std::string Bar::valueLabel(double hours, double p) {
  if (!(hours > 0)) return "\u2014";
  return oneDecimal(hours * p);
}

}  // namespace attendance

WeeklyHoursChart::WeeklyHoursChart(std::vector<AttendanceDay> days, double fullScale)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), days_(std::move(days)), fullScale_(fullScale) {
  std::reverse(days_.begin(), days_.end());
  auto* column = vbox(14);
  auto* header = hbox(8);
  header->pack_start(*Gtk::manage(new Icon("bar_chart", 20, palette::kBlue)), Gtk::PACK_SHRINK);
  header->pack_start(*roleLabel("Ishlangan soat", TextRole::titleSmall), Gtk::PACK_EXPAND_WIDGET);
  header->pack_start(*styledLabel(averageText(), 0, 700, palette::kBlue), Gtk::PACK_SHRINK);
  column->pack_start(*header, Gtk::PACK_SHRINK);

  // The area's height is the headroom plus the bar area.
  area_.set_size_request(-1, int(attendance::Bar::kHeadroom + attendance::Bar::kArea));
  area_.signal_draw().connect(sigc::mem_fun(*this, &WeeklyHoursChart::drawBars), false);
  // Started the first time the chart is drawn; runs once.
  area_.signal_map().connect([this] {
    if (!started_) {
      started_ = true;
      _c.forward();
    }
  });
  _c.onTick = [this] { area_.queue_draw(); };
  column->pack_start(area_, Gtk::PACK_SHRINK);
  pack_start(*Gtk::manage(new AppCard(column, 16)), Gtk::PACK_SHRINK);
  show_all_children();
}

std::string WeeklyHoursChart::averageText() const {
  return "O'rtacha " + oneDecimal(averageWorkedHours(days_)) + " s";
}

double WeeklyHoursChart::progress() const { return easeOutCubic()(_c.value()); }

bool WeeklyHoursChart::drawBars(const Cairo::RefPtr<Cairo::Context>& cr) {
  using attendance::Bar;
  const size_t n = days_.size();
  // With no days nothing is drawn, and the default drawing stays skipped.
  if (n == 0) return true;
  const double w = area_.get_allocated_width();
  const double p = progress();
  // Example: width 350 with 7 days gives 50 px slots and 42 px bars after 4 px on each side. barW
  // never drops below 1.
  const double slot = w / double(n);
  const double barW = std::max(1.0, slot - 2 * kSideSpace);
  // The day label and its gap sit below this line at the bottom of the area; bars grow upward from
  // it.
  const double base = Bar::kHeadroom + Bar::kArea - Bar::kDayLabel - Bar::kDayGap;  // the common base line
  const ThemeData& t = AppTheme::current();
  auto layout = area_.create_pango_layout("");
  for (size_t i = 0; i < n; ++i) {
    const AttendanceDay& day = days_[i];
    const double hours = hoursOf(day);
    const bool empty = !(hours > 0);
    // Empty days use a slate value label and kEmptyFill for the bar instead of the status color.
    const Argb color = empty ? palette::kSlate400 : Argb(attendanceStatusColor(day.status));
    const double h = Bar::height(hours, fullScale_, p);
    const double x = slot * double(i) + kSideSpace;
    const double top = base - h;

    // The value above the bar, counting up with the animation.
    drawText(layout, cr, Bar::valueLabel(hours, p), true, slot * double(i), top - Bar::kValueLabel, slot, color);

    // The radius is at most 6 and never more than half the bar's width or height, so a short stub
    // stays a rounded pill.
    roundedRect(cr, x, top, barW, h, std::min({6.0, barW / 2, h / 2}));
    if (empty) {
      setSourceColor(cr, kEmptyFill);
    } else {
      const Argb c(attendanceStatusColor(day.status));
      // The gradient runs from full opacity at the bar's top to 0.65 at the base line.
      auto g = Cairo::LinearGradient::create(0, top, 0, base);
      g->add_color_stop_rgba(0, c.r(), c.g(), c.b(), 1);
      g->add_color_stop_rgba(1, c.r(), c.g(), c.b(), 0.65);
      cr->set_source(g);
    }
    cr->fill();

    drawText(layout, cr, shortDayName(day.dayName), false, slot * double(i), base + Bar::kDayGap, slot, t.mutedText);
  }
  return true;
}

}  // namespace vm
