/*
 * Builds the widgets of the detail page: the gradient score header, rows of metrics on cards,
 * level bars for competences, oral answer cards and the objection badge. `BenchmarkCard` and
 * `AnswersSummary` each create three `Metric`s with `new` and hand them to `MetricRow`, which
 * packs them into a card. `IndicatorBar` takes its colour and fill from the result_looks helpers
 * and passes them to a self-drawn `LevelBar`.
 */
#include "features/results/result_widgets.h"

#include <algorithm>

#include "app/theme/app_theme.h"
#include "core/utils/numbers.h"
#include "core/widgets/app_card.h"
#include "core/widgets/card_rows.h"
#include "core/widgets/text_role.h"
#include "features/results/result_looks.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/shadow_box.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
}  // namespace

Gtk::Label* resultHeading(const std::string& title) {
  // The page packs headings with no gap of its own, so these margins (8 top, 12 bottom) are the
  // whole spacing around a heading.
  auto* l = roleLabel(title, TextRole::titleMedium);
  l->set_margin_top(8);
  l->set_margin_bottom(12);
  return l;
}

namespace results {

ScoreHeader::ScoreHeader(const SessionSummary& session) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  auto* panel = Gtk::manage(new GradientPanel(brandGradient, GradientAxis::diagonal(), 18));
  panel->setPadding(24);
  panel->set_spacing(10);
  auto* percent = styledLabel(percentText(session.percentage), 48, 800, palette::kWhite);
  percent->set_xalign(0.5);
  panel->pack_start(*percent, Gtk::PACK_SHRINK);

  auto* pill = Gtk::manage(new Gtk::Box());
  pill->set_halign(Gtk::ALIGN_CENTER);
  addClass(*pill, "gradient-pill");
  pill->pack_start(*styledLabel(scorePillText(session), 14, 700), Gtk::PACK_SHRINK);
  panel->pack_start(*pill, Gtk::PACK_SHRINK);

  // The finish time line is added only when the session has one.
  if (session.finishedAt) {
    auto* when = styledLabel(*session.finishedAt, 12, 400);
    addClass(*when, "gradient-meta");
    when->set_xalign(0.5);
    panel->pack_start(*when, Gtk::PACK_SHRINK);
  }
  auto* shadow = Gtk::manage(new ShadowBox(18, AppShadows::brand));
  shadow->pack_start(*panel, Gtk::PACK_EXPAND_WIDGET);
  pack_start(*shadow, Gtk::PACK_SHRINK);
  show_all();
}

Metric::Metric(const std::string& value, const std::string& label, Argb color)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4), color_(color) {
  auto* v = styledLabel(value, 20, 800, color);
  v->set_xalign(0.5);
  pack_start(*v, Gtk::PACK_SHRINK);
  pack_start(*roleLabel(label, TextRole::bodySmall, true), Gtk::PACK_SHRINK);
  set_valign(Gtk::ALIGN_CENTER);
}

MetricRow::MetricRow(const std::vector<Metric*>& metrics) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
  // A separator goes before every metric but the first, so n metrics get n − 1 lines.
  for (size_t i = 0; i < metrics.size(); ++i) {
    if (i > 0) {
      auto* line = Gtk::manage(new Gtk::Separator(Gtk::ORIENTATION_VERTICAL));
      line->set_size_request(1, 40);
      line->set_valign(Gtk::ALIGN_CENTER);
      row->pack_start(*line, Gtk::PACK_SHRINK);
    }
    // The metrics arrive as raw pointers from `new`; `Gtk::manage` hands their ownership to the
    // row they are packed into.
    row->pack_start(*Gtk::manage(metrics[i]), Gtk::PACK_EXPAND_WIDGET);
  }
  // Equal columns: the lines are 1 wide, the metrics share the rest.
  auto group = Gtk::SizeGroup::create(Gtk::SIZE_GROUP_HORIZONTAL);
  // A horizontal size group makes every metric request the width of the widest one.
  for (auto* m : metrics) group->add_widget(*m);
  pack_start(*Gtk::manage(new AppCard(row, 16)), Gtk::PACK_SHRINK);
  show_all();
}

BenchmarkCard::BenchmarkCard(const Benchmark& b)
    : MetricRow(
          {new Metric(b.percentile ? std::to_string(*b.percentile) + "%" : kDash, "Nomzodlardan yuqori", kSuccessColor),
           new Metric(wholeOrDash(b.average), "O'rtacha ball", kPrimaryColor),
           new Metric(std::to_string(b.participants), "Ishtirokchi", kTealColor)}) {}

AnswersSummary::AnswersSummary(const SessionSummary& s)
    : MetricRow({new Metric(answersText(s), "To'g'ri javob", kSuccessColor),
                 new Metric(wholeOrDash(s.interviewScore), "Suhbat bali", kPrimaryColor),
                 new Metric(std::to_string(s.cameraViolations), "Kamera buzilishi", cameraColor(s.cameraViolations))}) {}

// Only the height is fixed at 8 px; the width follows the parent.
LevelBar::LevelBar(double fill, Argb color) : fill_(fill), color_(color) { set_size_request(-1, 8); }

bool LevelBar::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  // A corner radius of half the height gives fully round ends; the light track always spans the
  // whole width.
  roundedRect(cr, 0, 0, w, h, h / 2);
  setSourceColor(cr, Argb(0xFFE2E8F0));
  cr->fill();
  if (fill_ > 0) {
    // Clipped to the track, so a short level keeps the track's rounded end.
    roundedRect(cr, 0, 0, w, h, h / 2);
    cr->clip();
    // The level is never narrower than the height, so a small fill still draws a full round cap.
    // For example, w = 300, h = 8 and fill 0.01 give 3 px, drawn as 8 px. A fill of 0 draws no
    // level.
    roundedRect(cr, 0, 0, std::max(w * fill_, h), h, h / 2);
    setSourceColor(cr, color_);
    cr->fill();
  }
  return true;
}

IndicatorBar::IndicatorBar(const IndicatorScore& score) : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8) {
  const Argb color = indicatorColor(score.percentage);
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
  auto* name = roleLabel(score.indicator, TextRole::titleSmall);
  name->set_line_wrap(true);
  row->pack_start(*name, Gtk::PACK_EXPAND_WIDGET);
  // The percentage text takes the same colour as the bar below it.
  row->pack_start(*styledLabel(wholeNumber(score.percentage) + "%", 14, 700, color), Gtk::PACK_SHRINK);
  pack_start(*row, Gtk::PACK_SHRINK);
  bar_ = Gtk::manage(new LevelBar(indicatorFill(score.percentage), color));
  pack_start(*bar_, Gtk::PACK_SHRINK);
  show_all();
}

OralCard::OralCard(const OralAnswer& answer) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 10));
  auto* header = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
  header->pack_start(*Gtk::manage(new Icon("mic_rounded", 20, kTealColor)), Gtk::PACK_SHRINK);
  // Without an indicator name, the card is titled with a generic oral question text.
  auto* title = roleLabel(answer.indicator.value_or("Og'zaki savol"), TextRole::titleSmall);
  title->set_line_wrap(true);
  header->pack_start(*title, Gtk::PACK_EXPAND_WIDGET);
  // The score appears only when both the score and the maximum are present.
  if (answer.score && answer.maxScore)
    header->pack_start(*styledLabel(wholeNumber(*answer.score) + "/" + std::to_string(*answer.maxScore), 14, 700,
                                    kTealColor),
                       Gtk::PACK_SHRINK);
  column->pack_start(*header, Gtk::PACK_SHRINK);
  auto* question = roleLabel(answer.questionText, TextRole::bodyMedium);
  question->set_line_wrap(true);
  column->pack_start(*question, Gtk::PACK_SHRINK);
  // The feedback box is left out when the feedback is missing or empty.
  if (answer.contentFeedback && !answer.contentFeedback->empty()) {
    auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
    addClass(*box, "feedback-box");
    auto* spark = Gtk::manage(new Icon("auto_awesome_rounded", 18, kPrimaryColor));
    spark->set_valign(Gtk::ALIGN_START);
    box->pack_start(*spark, Gtk::PACK_SHRINK);
    auto* feedback = roleLabel(*answer.contentFeedback, TextRole::bodyMedium);
    feedback->set_line_wrap(true);
    box->pack_start(*feedback, Gtk::PACK_EXPAND_WIDGET);
    column->pack_start(*box, Gtk::PACK_SHRINK);
  }
  pack_start(*Gtk::manage(new AppCard(column, 16)), Gtk::PACK_SHRINK);
  show_all();
}

ObjectionBadge::ObjectionBadge(const std::string& status) : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10) {
  tintBox(*this, kWarningColor, "objection-badge");
  pack_start(*Gtk::manage(new Icon("gavel_rounded", 20)), Gtk::PACK_SHRINK);
  // The status text is shown as the service gave it, after a fixed prefix.
  auto* text = styledLabel("E'tiroz yuborilgan \u2014 holat: " + status, 14, 600);
  text->set_line_wrap(true);
  pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  show_all();
}

}  // namespace results

}  // namespace vm
