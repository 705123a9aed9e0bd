/*
 * Shows how the month's days split across statuses. The constructor keeps only statuses with a
 * positive count, in the order distribution() gives them, and sums them into total_. The header
 * always shows total_ followed by " kun". The bar and legend are built only when total_ is at
 * least 1, so a month without counted days shows just the header. drawBar and legend both walk
 * kept_, so segments and legend items match one to one in order and color.
 */
#include "features/attendance/month_distribution_chart.h"

#include "core/widgets/app_card.h"
#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
constexpr double kBarHeight = 14;
constexpr double kSegmentGap = 2;

Gtk::Widget* legendItem(Argb color, const std::string& text) {
  auto* item = hbox(6);
  auto* square = Gtk::manage(new Gtk::Box());
  square->set_size_request(10, 10);
  square->set_valign(Gtk::ALIGN_CENTER);
  addClass(*square, "legend-square");
  setTone(*square, color);
  item->pack_start(*square, Gtk::PACK_SHRINK);
  item->pack_start(*styledLabel(text, 13, 600), Gtk::PACK_SHRINK);
  return item;
}
}  // namespace

MonthDistributionChart::MonthDistributionChart(const MonthStats& stats) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  // Zero or negative counts are dropped, so they get neither a segment nor a legend item.
  for (const auto& entry : stats.distribution()) {
    if (entry.second > 0) {
      kept_.push_back(entry);
      total_ += entry.second;
    }
  }
  auto* column = vbox(14);
  auto* header = hbox(8);
  header->pack_start(*Gtk::manage(new Icon("donut_large", 20, palette::kTeal)), Gtk::PACK_SHRINK);
  header->pack_start(*roleLabel("Oylik taqsimot", TextRole::titleSmall), Gtk::PACK_EXPAND_WIDGET);
  header->pack_start(*styledLabel(std::to_string(total_) + " kun", 0, 700), Gtk::PACK_SHRINK);
  column->pack_start(*header, Gtk::PACK_SHRINK);

  if (total_ >= 1) {
    bar_.set_size_request(-1, int(kBarHeight));
    // Connected ahead of the default handler, and drawBar returns true, so it alone paints the
    // bar.
    bar_.signal_draw().connect(sigc::mem_fun(*this, &MonthDistributionChart::drawBar), false);
    column->pack_start(bar_, Gtk::PACK_SHRINK);

    auto* legendBox = Gtk::manage(new Gtk::FlowBox());
    legendBox->set_selection_mode(Gtk::SELECTION_NONE);
    legendBox->set_column_spacing(16);
    legendBox->set_row_spacing(8);
    legendBox->set_homogeneous(false);
    // At most ten items share a line; more items, or less width, wrap them onto further lines.
    legendBox->set_max_children_per_line(10);
    legendBox->set_can_focus(false);
    auto texts = legend();
    for (size_t i = 0; i < kept_.size(); ++i) {
      legendBox->add(*legendItem(Argb(attendanceStatusColor(kept_[i].first)), texts[i]));
      // The FlowBox wraps each added widget in a child. Each add appends one child, so index i
      // reaches the one just added, which is made unfocusable and start-aligned.
      if (auto* child = legendBox->get_child_at_index(int(i))) {
        child->set_can_focus(false);
        child->set_halign(Gtk::ALIGN_START);
      }
    }
    column->pack_start(*legendBox, Gtk::PACK_SHRINK);
  }
  pack_start(*Gtk::manage(new AppCard(column, 16)), Gtk::PACK_SHRINK);
  show_all_children();
}

std::vector<std::string> MonthDistributionChart::legend() const {
  std::vector<std::string> out;
  for (const auto& [status, count] : kept_)
    out.push_back(std::string(attendanceStatusShortLabel(status)) + " \u00B7 " + std::to_string(count));
  return out;
}

bool MonthDistributionChart::drawBar(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = bar_.get_allocated_width();
  // Fully rounded ends for the whole bar.
  roundedRect(cr, 0, 0, w, kBarHeight, kBarHeight / 2);
  cr->clip();
  double x = 0;
  for (const auto& [status, count] : kept_) {
    // Each slot is the status's share of the width. Example: width 300 with counts 18 and 2 gives
    // slots of 270 and 30, drawn 268 and 28 wide. total_ is at least 1 here, because the handler
    // is connected only then.
    const double slot = w * double(count) / double(total_);
    setSourceColor(cr, Argb(attendanceStatusColor(status)));
    // A slot narrower than the gap draws nothing instead of a negative width.
    cr->rectangle(x, 0, std::max(0.0, slot - kSegmentGap), kBarHeight);
    cr->fill();
    x += slot;
  }
  return true;
}

}  // namespace vm
