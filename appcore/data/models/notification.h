#pragma once
// The user's notifications feed.

#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"

namespace vm {

struct AppNotification {
  std::string id;  // whatever JSON type the service used, as text
  std::optional<std::string> type;
  std::string title;
  std::string body;
  std::optional<std::string> readAt;
  std::optional<std::string> createdAt;  // as the service wrote it

  bool unread() const { return !readAt.has_value(); }

  static AppNotification fromJson(const Json& json);
};

struct NotificationFeed {
  std::vector<AppNotification> items;

  // A bare array answer arrives under "data" too.
  static NotificationFeed fromJson(const Json& json);
};

}  // namespace vm
