#include "features/notifications/notifications_page.h"

#include "app/repository_scope.h"
#include "core/widgets/empty_state.h"
#include "core/widgets/error_view.h"
#include "core/widgets/lazy_rows.h"
#include "data/api/api_exception.h"
#include "data/repositories/velmora_repository.h"
#include "features/notifications/notification_tile.h"
#include "toolkit/message_bar.h"
#include "toolkit/pull_to_refresh.h"
#include "toolkit/readable_width.h"

namespace vm {

NotificationsPage::NotificationsPage()
    : Screen("Bildirishnomalar"),
      view_(Gtk::manage(new AsyncView<NotificationFeed>(
          Task<NotificationFeed>(), [this](const NotificationFeed& feed) { return buildFeed(feed); },
          [this] { _reload(); }))),
      markAll_(AppButton::Kind::text, "Hammasini o'qilgan", "", [this] { detach(_markAll()); }) {
  // Always available: also while loading, after a failure and on an empty feed.
  addAction(markAll_);
  setBody(*view_);
}

void NotificationsPage::setUp() {
  _repo = &RepositoryScope::of(*this);
  _reload();
}

void NotificationsPage::_reload() {
  _future = _repo->notifications();
  view_->setFuture(_future);
}

Gtk::Widget* NotificationsPage::buildFeed(const NotificationFeed& feed) {
  if (feed.items.empty()) return Gtk::manage(new EmptyState("notifications_off", "Bildirishnomalar yo'q"));
  auto* list = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
  list->set_border_width(16);
  packRows(*list, feed.items.size(), [this, items = feed.items](size_t i) -> Gtk::Widget* {
    const auto& n = items[i];
    return Gtk::manage(new NotificationTile(n, [this, n] { detach(_tap(n)); }));
  });
  // The gesture only starts the reload; the feed's own ring shows the rest.
  auto* refresher = Gtk::manage(new PullToRefresh([this]() -> Task<void> {
    _reload();
    return readyTask();
  }));
  refresher->setContent(*readableColumn(*list));
  refresher->show_all();
  return refresher;
}

Task<void> NotificationsPage::_tap(AppNotification notification) {
  if (!notification.unread()) co_return;
  try {
    co_await wait(_repo->markNotificationRead(notification.id));
  } catch (...) {
    reportMarkFailure(std::current_exception());
    co_return;
  }
  _reload();
}

Task<void> NotificationsPage::_markAll() {
  try {
    co_await wait(_repo->markAllNotificationsRead());
  } catch (...) {
    reportMarkFailure(std::current_exception());
    co_return;
  }
  _reload();
}

void NotificationsPage::reportMarkFailure(std::exception_ptr error) {
  showMessage(*this, ErrorView::describe(error));
}

}  // namespace vm
