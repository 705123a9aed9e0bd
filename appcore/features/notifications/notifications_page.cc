#include "features/notifications/notifications_page.h"

#include "core/widgets/error_view.h"
#include "core/widgets/lazy_rows.h"
#include "data/api/api_exception.h"
#include "features/notifications/notification_tile.h"
#include "toolkit/message_bar.h"
#include "toolkit/readable_width.h"

namespace vm {

NotificationsPage::NotificationsPage(NotificationsRepository& repo)
    : Screen("Bildirishnomalar"),
      _repo(&repo),
      view_(Gtk::manage(new LoadView<NotificationFeed>(
          [this] { return _repo->notifications(); }, [this](const NotificationFeed& feed) { return buildFeed(feed); },
          {.empty = LoadView<NotificationFeed>::Empty{[](const NotificationFeed& feed) { return feed.items.empty(); },
                                                      "notifications_off", "Bildirishnomalar yo'q"},
           .pullToRefresh = true}))),
      markAll_(AppButton::Kind::text, "Hammasini o'qilgan", "", [this] { detach(_markAll()); }) {
  // Always available: also while loading, after a failure and on an empty feed.
  addAction(markAll_);
  setBody(*view_);
}

void NotificationsPage::_reload() { view_->reload(); }

Gtk::Widget* NotificationsPage::buildFeed(const NotificationFeed& feed) {
  auto* list = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 8));
  list->set_border_width(16);
  packRows(*list, feed.items.size(), [this, items = feed.items](size_t i) -> Gtk::Widget* {
    const auto& n = items[i];
    return Gtk::manage(new NotificationTile(n, [this, n] { detach(_tap(n)); }));
  });
  return readableColumn(*list);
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
