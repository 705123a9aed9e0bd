#include "features/dashboard/dashboard_page.h"

#include "app/theme/app_spacing.h"
#include "app/desktop_actions.h"
#include "core/widgets/boxes.h"
#include "core/widgets/section_header.h"
#include "core/widgets/text_role.h"
#include "core/widgets/user_avatar.h"
#include "features/dashboard/activity_chart.h"
#include "features/dashboard/dashboard_format.h"
#include "features/dashboard/dashboard_sections.h"
#include "features/contests/result_link.h"
#include "features/update/update_banner.h"
#include "toolkit/desktop_notice.h"
#include "toolkit/navigator.h"
#include "toolkit/pull_to_refresh.h"

namespace vm {

namespace {
unsigned gUnreadRefreshMs = 45000;
// The header's square buttons: the glyph and the side, with room for a badge.
constexpr double kHeaderIcon = 22;
constexpr int kHeaderButton = 44;
}  // namespace

unsigned DashboardPage::unreadRefreshMs() { return gUnreadRefreshMs; }
void DashboardPage::setUnreadRefreshMs(unsigned ms) { gUnreadRefreshMs = ms; }

DashboardPage::DashboardPage(Sources sources) : Screen("Asosiy"), sources_(sources) {
  setTitleBarVisible(false);
  // A rise seen while the window is in the background is told to the desktop.
  watch_ = std::make_unique<UnreadWatch>(
      [repo = &sources_.notifications] { return repo->notifications(); }, [this] { return windowFocused(*this); },
      [](const AppNotification& n) {
        sendDesktopNotice({"unread", n.title, n.body, kShowNotificationsDetailed});
      });
  view_ = Gtk::manage(new LoadView<Loaded>(
      [this] {
        bell_ = nullptr;  // it goes with the content it is in
        return _load();
      },
      [this](const Loaded& l) { return build(l); }));
  setBody(*view_);
  view_->show();
}

void DashboardPage::setUp() {
  if (!_timer.active()) _timer.start(gUnreadRefreshMs, [this] { onUnreadTick(); });
}

void DashboardPage::onUnreadTick() {
  // The shell holding this tab may already be leaving (signed out) while its
  // slide-out runs; it refreshes nothing from then on.
  Gtk::Widget* parent = get_parent();
  Screen* shell = parent ? Screen::containing(*parent) : nullptr;
  if (!isShown() || (shell && !shell->isShown())) {
    _timer.stop();
    return;
  }
  detach(_refreshUnread());
}

Task<DashboardPage::Loaded> DashboardPage::_load() {
  AuthRepository& auth = sources_.auth;
  DashboardRepository& figures = sources_.figures;
  // One after the other, never together; once the page has gone, nothing
  // more is asked, least of all of a repository that may have gone with it.
  AuthUser user = co_await wait(auth.me());
  DashboardData data = co_await wait(figures.dashboard());
  _unread = user.unreadNotifications;
  detach(watch_->countRead(user.unreadNotifications));
  co_return Loaded{std::move(data), std::move(user)};
}

void DashboardPage::_reload() { view_->reload(); }

Task<void> DashboardPage::_refreshUnread() {
  try {
    int64_t count = co_await wait(sources_.figures.unreadCount());
    _unread = count;
    showBadge();
    detach(watch_->countRead(count));
  } catch (...) {
    // Silent: the badge keeps its value and the next tick tries again.
  }
}

std::optional<std::string> DashboardPage::badgeText() const { return bell_ ? bell_->badge() : std::nullopt; }

void DashboardPage::showBadge() {
  if (bell_) bell_->setBadge(unreadBadgeText(_unread.value_or(0)));
}

Gtk::Widget* DashboardPage::build(const Loaded& loaded) {
  const DashboardData& data = loaded.data;
  auto* column = vbox(0);
  column->set_size_request(columns::wide, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  padded(column, 20);

  // Header: avatar, greeting, notifications and assistant.
  auto* header = hbox(12);
  header->pack_start(*Gtk::manage(new UserAvatar(loaded.user.avatarUrl, 48, false)), Gtk::PACK_SHRINK);
  auto* greeting = vbox(2);
  greeting->set_valign(Gtk::ALIGN_CENTER);
  greeting->pack_start(*roleLabel("Assalomu alaykum,", TextRole::bodyMedium), Gtk::PACK_SHRINK);
  auto* name = roleLabel(loaded.user.name, TextRole::titleLarge);
  name->set_ellipsize(Pango::ELLIPSIZE_END);
  greeting->pack_start(*name, Gtk::PACK_SHRINK);
  header->pack_start(*greeting, Gtk::PACK_EXPAND_WIDGET);
  bell_ = Gtk::manage(new IconButton("notifications_none", "Bildirishnomalar",
                                     [this] { (void)navigator()->pushNamed("/notifications"); }, kHeaderIcon));
  header->pack_start(bell_->withBadge(kHeaderButton), Gtk::PACK_SHRINK);
  auto* ai = Gtk::manage(
      new IconButton("smart_toy", "AI yordamchi", [this] { (void)navigator()->pushNamed("/ai"); }, kHeaderIcon));
  header->pack_start(ai->withBadge(kHeaderButton), Gtk::PACK_SHRINK);
  header->set_margin_bottom(20);
  column->pack_start(*header, Gtk::PACK_SHRINK);
  showBadge();

  column->pack_start(*Gtk::manage(new UpdateBanner(sources_.config)), Gtk::PACK_SHRINK);

  auto* banner = dashboard::ProfileStatusBanner(data.profileStatus, data.profileRejectionReason);
  banner->set_margin_bottom(16);
  column->pack_start(*banner, Gtk::PACK_SHRINK);

  auto* stats = dashboard::StatsGrid(data.stats);
  stats->set_margin_bottom(16);
  column->pack_start(*stats, Gtk::PACK_SHRINK);

  if (!data.activity.empty()) {
    auto* chart = activityChart(data.activity);
    chart->set_margin_bottom(8);
    column->pack_start(*chart, Gtk::PACK_SHRINK);
  }

  if (!data.upcomingContests.empty()) {
    column->pack_start(*Gtk::manage(new SectionHeader("Yaqin tanlovlar", std::string("Barchasi"),
                                                      [this] { (void)navigator()->pushNamed("/contests"); })),
                       Gtk::PACK_SHRINK);
    for (const auto& c : data.upcomingContests) {
      auto* tile = dashboard::ContestTile(c);
      tile->set_margin_bottom(10);
      column->pack_start(*tile, Gtk::PACK_SHRINK);
    }
  }

  if (!data.recentSessions.empty()) {
    column->pack_start(*Gtk::manage(new SectionHeader("So'nggi natijalar", std::string("Barchasi"),
                                                      [this] { (void)navigator()->pushNamed("/results"); })),
                       Gtk::PACK_SHRINK);
    for (const auto& s : data.recentSessions) {
      const int64_t id = s.id;
      auto* tile = dashboard::ResultTile(s, [this, id] { (void)navigator()->push(resultScreenFor(sources_.results, id)); });
      tile->set_margin_bottom(10);
      column->pack_start(*tile, Gtk::PACK_SHRINK);
    }
  }

  // The gesture only starts a reload; its own spinner goes at once.
  auto* refresh = Gtk::manage(new PullToRefresh([this] {
    _reload();
    return readyTask();
  }));
  refresh->setContent(*column);
  refresh->show_all();
  return refresh;
}

}  // namespace vm
