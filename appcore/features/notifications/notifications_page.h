#pragma once
// The user's notifications: the feed, a press marks one read, the title bar's
// action marks them all read.

#include "core/widgets/async_view.h"
#include "data/models/notification.h"
#include "toolkit/app_button.h"
#include "toolkit/screen.h"

namespace vm {

class VelmoraRepository;

class NotificationsPage : public Screen {
 public:
  NotificationsPage();

  const AsyncView<NotificationFeed>& feedView() const { return *view_; }

 protected:
  void setUp() override;

 private:
  void _reload();
  Task<void> _tap(AppNotification notification);
  Task<void> _markAll();
  // Shows why a mark failed; the feed stays as it is.
  void reportMarkFailure(std::exception_ptr error);
  Gtk::Widget* buildFeed(const NotificationFeed& feed);

  VelmoraRepository* _repo = nullptr;
  Task<NotificationFeed> _future;
  AsyncView<NotificationFeed>* view_;
  AppButton markAll_;
};

}  // namespace vm
