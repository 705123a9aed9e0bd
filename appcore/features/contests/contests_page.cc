/*
 * A screen that lists contests through a LoadView, which fetches them from the contests
 * repository. It builds one ContestCard per contest, or an empty-state notice when the list is
 * empty. Cards refresh the list quietly after an application. They also refresh it through
 * reloadOnReturn once a screen they opened has closed.
 */
#include "features/contests/contests_page.h"

#include "app/theme/app_spacing.h"
#include "features/contests/contest_card.h"

namespace vm {

namespace {
constexpr int kListWidth = 760;
}

ContestsPage::ContestsPage(ContestSources repo) : Screen("Tanlovlar va testlar"), repo_(repo) {
  view_ = Gtk::manage(new LoadView<std::vector<Contest>>(
      [this] { return repo_.contests.contests(); },
      [this](const std::vector<Contest>& contests) { return buildList(contests); }, {.pullToRefresh = true}));
  setBody(*view_);
  view_->show();
}

void ContestsPage::_reload() { view_->reload(); }

// detach lets the refresh run without being awaited, so this call returns at once.
void ContestsPage::_reloadQuietly() { detach(view_->refresh()); }

Task<void> ContestsPage::reloadOnReturn(Opened opened) {
  // The wait lasts until the opened screen reports closed; only then is the list refreshed, so the
  // returning cards show current state.
  co_await wait(opened.closed());
  _reloadQuietly();
}

Gtk::Widget* ContestsPage::buildList(const std::vector<Contest>& contests) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::lg);
  column->set_margin_bottom(spacing::xxl);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_size_request(kListWidth, -1);
  if (contests.empty()) {
    column->pack_start(*listEmptyState("emoji_events_outlined", "Tanlovlar yo'q",
                                       std::string("Profilingiz tasdiqlangach tanlovlar ko'rinadi.")),
                       Gtk::PACK_SHRINK);
  } else {
    for (const auto& contest : contests)
      column->pack_start(*Gtk::manage(new contests::ContestCard(
                             contest, repo_, [this] { _reloadQuietly(); },
                             [this](Opened opened) { detach(reloadOnReturn(std::move(opened))); })),
                         Gtk::PACK_SHRINK);
  }
  return column;
}

}  // namespace vm
