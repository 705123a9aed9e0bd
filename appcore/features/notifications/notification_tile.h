#pragma once
// One notification in the feed: a card with the type's icon, the title (with
// a blue dot while unread), the text and the time. Unread cards are tinted.

#include <functional>

#include "core/widgets/app_card.h"
#include "data/models/notification.h"

namespace vm {

class NotificationTile : public AppCard {
 public:
  NotificationTile(const AppNotification& notification, std::function<void()> onTap);

  bool unread() const { return unread_; }

 private:
  bool unread_;
};

}  // namespace vm
