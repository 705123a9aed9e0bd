/*
 * Shows one finished session in full. A `LoadView` fetches the detail from the repository and
 * hands it to `build`, which stacks the result widgets in a centred scrolling column, and `_load`
 * runs the fetch again. The objection button starts `_objection`: it asks for the text, checks its
 * length, submits it, then reloads so the badge replaces the button. The AI button opens a bottom
 * sheet sized to a share of the frame's height.
 */
#include "features/results/result_detail_page.h"

#include "app/theme/app_spacing.h"
#include "core/utils/text.h"
#include "data/api/api_exception.h"
#include "features/results/ai_analysis_sheet.h"
#include "features/results/objection_dialog.h"
#include "features/results/result_looks.h"
#include "features/results/result_widgets.h"
#include "toolkit/app_button.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "toolkit/message_bar.h"

namespace vm {

namespace {
constexpr double kSheetShare = 0.85;
}  // namespace

ResultDetailPage::ResultDetailPage(ResultsRepository& repo, int64_t sessionId)
    : Screen("Natija"), _repo(&repo), sessionId_(sessionId) {
  // Both lambdas capture `this`; `reload` runs the fetch again and rebuilds the whole column from
  // the new detail.
  view_ = Gtk::manage(new LoadView<ResultDetail>([this] { return _repo->result(sessionId_); },
                                                 [this](const ResultDetail& d) { return build(d); }));
  setBody(*view_);
  view_->show();
}

void ResultDetailPage::_load() { view_->reload(); }

Gtk::Widget* ResultDetailPage::build(const ResultDetail& d) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->set_size_request(columns::list, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_margin_top(8);
  column->set_margin_bottom(24);
  column->set_margin_start(20);
  column->set_margin_end(20);
  // Every widget is packed without expanding, and its bottom margin gives the gap to the next one.
  auto add = [column](Gtk::Widget* w, int gapAfter) {
    w->set_margin_bottom(gapAfter);
    column->pack_start(*w, Gtk::PACK_SHRINK);
  };

  add(Gtk::manage(new results::ScoreHeader(d.session)), 16);
  // The comparison card appears only when at least one participant is counted.
  if (d.benchmark.participants >= 1) add(Gtk::manage(new results::BenchmarkCard(d.benchmark)), 12);
  add(Gtk::manage(new results::AnswersSummary(d.session)), 20);
  // No gap of its own is added after a heading, because `resultHeading` already sets a 12 px
  // bottom margin.
  add(resultHeading("Kompetensiyalar bo'yicha"), 0);
  for (const auto& score : d.indicatorScores) add(Gtk::manage(new results::IndicatorBar(score)), 12);
  if (!d.oralAnswers.empty()) {
    add(resultHeading("Og'zaki javoblar"), 0);
    for (const auto& answer : d.oralAnswers) add(Gtk::manage(new results::OralCard(answer)), 12);
  }
  auto* analysis = Gtk::manage(new AppButton(AppButton::Kind::filled, "AI tahlili va rivojlanish rejasi",
                                             "auto_awesome_rounded", [this] { _showAiAnalysis(); }));
  analysis->set_margin_top(8);
  add(analysis, 12);
  // With a status present an objection has already been sent, so the badge replaces the button and
  // this page offers no second objection.
  if (d.objectionStatus) {
    add(Gtk::manage(new results::ObjectionBadge(*d.objectionStatus)), 0);
  } else {
    add(Gtk::manage(new AppButton(AppButton::Kind::outlined, "Natijaga e'tiroz bildirish", "gavel_rounded",
                                  [this] { detach(_objection()); })),
        0);
  }

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  scroller->show_all();
  return scroller;
}

Task<void> ResultDetailPage::_objection() {
  std::optional<std::string> text = co_await wait(askObjectionText(*this));
  if (!text) co_return;
  // Texts under `kObjectionMinChars` (10) get a message and are never sent to the service.
  if (charCount(*text) < kObjectionMinChars) {
    showMessage(*this, "Kamida 10 belgi kiriting");
    co_return;
  }
  try {
    co_await wait(_repo->submitObjection(sessionId_, *text));
    showMessage(*this, "E'tirozingiz yuborildi");
    // The reload fetches the detail again, so the new objection status shows as the badge.
    _load();
  } catch (const ApiException& e) {
    showMessage(*this, e.firstError());
  }
}

void ResultDetailPage::_showAiAnalysis() {
  auto* frame = AppFrame::of(*this);
  // For example, a frame 800 px high gives a sheet of int(800 × 0.85) = 680 px. Without a frame,
  // the page's own height is used.
  int height = int((frame ? frame->get_allocated_height() : get_allocated_height()) * kSheetShare);
  // Nobody waits for the sheet: the page stays as it is when it closes.
  detach(showBottomSheet(*this, new results::AiAnalysisSheet(*_repo, sessionId_, height)));
}

}  // namespace vm
