/*
 * Lists the user's finished sessions. A `LoadView` with pull-to-refresh fetches the summaries, and
 * `build` lays them out as `ResultCard`s through `packRows`, or shows an empty state when there
 * are none. Tapping a card pushes a `ResultDetailPage` for that session's id onto the navigator.
 */
#include "features/results/results_page.h"

#include "app/theme/app_spacing.h"
#include "core/utils/numbers.h"
#include "core/widgets/boxes.h"
#include "core/widgets/empty_state.h"
#include "core/widgets/lazy_rows.h"
#include "core/widgets/text_role.h"
#include "features/results/result_detail_page.h"
#include "features/results/result_looks.h"
#include "toolkit/icon.h"
#include "toolkit/navigator.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

// The square is tinted with the grade's colour, or grey with no grade, and shows the letter or a
// dash.
Gtk::Widget* gradeSquare(std::optional<Grade> grade) {
  const Argb tint = gradeTint(grade);
  auto* square = Gtk::manage(new Gtk::Box());
  square->set_size_request(54, 54);
  square->set_valign(Gtk::ALIGN_CENTER);
  addClass(*square, "grade-square");
  setTone(*square, tint);
  auto* letter = styledLabel(gradeText(grade), 20, 800);
  letter->set_xalign(0.5);
  square->pack_start(*letter, Gtk::PACK_EXPAND_WIDGET);
  return square;
}
}  // namespace

namespace results {

ResultCard::ResultCard(const SessionSummary& s, std::function<void()> onTap)
    : AppCard(Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14)), 14, std::move(onTap)) {
  // The cast relies on the card's child being the horizontal box passed to `AppCard` in the
  // initializer above.
  auto* row = static_cast<Gtk::Box*>(child());
  row->pack_start(*gradeSquare(s.grade), Gtk::PACK_SHRINK);

  auto* middle = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
  middle->set_valign(Gtk::ALIGN_CENTER);
  auto* title = roleLabel(s.gradeLabel.value_or("Natija"), TextRole::titleSmall);
  // The title is cut to one line with an ellipsis, so long labels cannot push the percentage
  // column out of the row.
  title->set_ellipsize(Pango::ELLIPSIZE_END);
  title->set_lines(1);
  middle->pack_start(*title, Gtk::PACK_SHRINK);
  auto* line = roleLabel(resultCardLine(s), TextRole::bodySmall);
  line->set_ellipsize(Pango::ELLIPSIZE_END);
  middle->pack_start(*line, Gtk::PACK_SHRINK);
  row->pack_start(*middle, Gtk::PACK_EXPAND_WIDGET);

  auto* right = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
  right->set_valign(Gtk::ALIGN_CENTER);
  auto* percent = styledLabel(percentText(s.percentage), 18, 800, gradeAccent(s.grade));
  percent->set_xalign(1);
  right->pack_start(*percent, Gtk::PACK_SHRINK);
  auto* chevron = Gtk::manage(new Icon("chevron_right", 20));
  addClass(*chevron, "muted");
  chevron->set_halign(Gtk::ALIGN_END);
  right->pack_start(*chevron, Gtk::PACK_SHRINK);
  row->pack_start(*right, Gtk::PACK_SHRINK);

  // The accessible name joins the label, or "Natija", with the percentage, matching what the card
  // shows.
  get_accessible()->set_name(s.gradeLabel.value_or("Natija") + ", " + percentText(s.percentage));
  row->show_all();
}

}  // namespace results

ResultsPage::ResultsPage(ResultsRepository& repo) : Screen("Natijalar"), repo_(repo) {
  view_ = Gtk::manage(new LoadView<std::vector<SessionSummary>>(
      [this] { return repo_.results(); }, [this](const std::vector<SessionSummary>& r) { return build(r); },
      {.pullToRefresh = true}));
  setBody(*view_);
  view_->show();
}

Gtk::Widget* ResultsPage::build(const std::vector<SessionSummary>& results) {
  auto* column = listColumn(columns::list, 8);
  // With an empty list the empty state is added, and `packRows` then receives a count of 0.
  if (results.empty()) {
    column->pack_start(*listEmptyState("assessment_outlined", "Natijalar yo'q",
                                       std::string("Test topshirganingizdan so'ng natijalar paydo bo'ladi.")),
                       Gtk::PACK_SHRINK);
  }
  // The row builder captures a copy of the vector, so it does not depend on the lifetime of the
  // reference passed to `build`.
  packRows(*column, results.size(), [this, results](size_t i) -> Gtk::Widget* {
    // The tap handler keeps only the session id; the detail page fetches the rest for itself.
    const int64_t id = results[i].id;
    return Gtk::manage(new results::ResultCard(results[i], [this, id] {
      // With no navigator the tap does nothing, and the result of `push` is ignored.
      if (auto* nav = navigator()) (void)nav->push(new ResultDetailPage(repo_, id));
    }));
  });
  return column;
}

}  // namespace vm
