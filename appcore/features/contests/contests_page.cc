#include "features/contests/contests_page.h"

#include "app/repository_scope.h"
#include "app/theme/app_spacing.h"
#include "core/widgets/empty_state.h"
#include "features/contests/contest_card.h"
#include "toolkit/pull_to_refresh.h"

namespace vm {

namespace {
constexpr int kListWidth = 760;
}

ContestsPage::ContestsPage() : Screen("Tanlovlar va testlar") {
  view_ = Gtk::manage(new AsyncView<std::vector<Contest>>(
      Task<std::vector<Contest>>(), [this](const std::vector<Contest>& contests) { return buildList(contests); },
      [this] { _reload(); }));
  setBody(*view_);
  view_->show();
}

void ContestsPage::setUp() {
  _repo = &RepositoryScope::of(*this);
  _reload();
}

void ContestsPage::_reload() {
  ++loads_;
  _future = _repo->contests();
  view_->setFuture(_future);
}

void ContestsPage::_reloadQuietly() {
  // Nothing shown to keep: an ordinary load.
  if (view_->state() != AsyncViewBase::State::completed) {
    _reload();
    return;
  }
  const unsigned load = ++loads_;
  _future = _repo->contests();
  _future.onDone([this, load, life = lifetime()] {
    if (life && load == loads_) view_->setFuture(_future);
  });
}

Task<void> ContestsPage::reloadOnReturn(Opened opened) {
  co_await wait(opened.closed());
  _reloadQuietly();
}

Gtk::Widget* ContestsPage::buildList(const std::vector<Contest>& contests) {
  auto* list = Gtk::manage(new PullToRefresh([this] {
    _reload();
    return discardValue(_future);
  }));
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::lg);
  column->set_margin_bottom(spacing::xxl);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_size_request(kListWidth, -1);
  if (contests.empty()) {
    auto* empty = Gtk::manage(
        new EmptyState("emoji_events_outlined", "Tanlovlar yo'q", std::string("Profilingiz tasdiqlangach tanlovlar ko'rinadi.")));
    empty->set_margin_top(120);
    column->pack_start(*empty, Gtk::PACK_SHRINK);
  } else {
    for (const auto& contest : contests)
      column->pack_start(*Gtk::manage(new contests::ContestCard(
                             contest, *_repo, [this] { _reloadQuietly(); },
                             [this](Opened opened) { detach(reloadOnReturn(std::move(opened))); })),
                         Gtk::PACK_SHRINK);
  }
  list->setContent(*column);
  list->show_all();
  return list;
}

}  // namespace vm
