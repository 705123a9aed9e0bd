#pragma once
// The user's notifications: the feed, a press marks one read, the title bar's
// action marks them all read.

#include "core/widgets/load_view.h"
#include "data/repositories/notifications_repository.h"
#include "toolkit/app_button.h"
#include "toolkit/screen.h"

namespace vm {

class NotificationsPage : public Screen {
 public:
  explicit NotificationsPage(NotificationsRepository& repo);

  const AsyncView<NotificationFeed>& feedView() const { return *view_; }

 private:
  void _reload();
  Task<void> _tap(AppNotification notification);
  Task<void> _markAll();
  // Shows why a mark failed; the feed stays as it is.
  void reportMarkFailure(std::exception_ptr error);
  Gtk::Widget* buildFeed(const NotificationFeed& feed);

  NotificationsRepository* _repo;
  LoadView<NotificationFeed>* view_;
  AppButton markAll_;
};

}  // namespace vm
