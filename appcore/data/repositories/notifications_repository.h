#pragma once
// The notification feed and marking it read.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/notification.h"

namespace vm {

class NotificationsRepository {
 public:
  virtual ~NotificationsRepository() = default;

  virtual Task<NotificationFeed> notifications() = 0;
  virtual Task<void> markNotificationRead(std::string id) = 0;
  virtual Task<void> markAllNotificationsRead() = 0;
};

}  // namespace vm
