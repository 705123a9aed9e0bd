#pragma once
// The demo's notifications and support conversations, per user.

#include <glib.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "router.h"

namespace devserver {

using Clock = std::chrono::steady_clock;

struct DemoNotification {
  Json id;  // the service uses both numbers and texts
  std::string type;
  std::string title;
  std::string body;
  std::optional<std::string> readAt;
  std::string createdAt;
};

struct SupportEntry {
  int64_t id;
  std::string senderType;  // "user", "operator" or "system"
  std::string senderName;
  std::string body;
  std::string createdAt;
};

struct MessagesState {
  MessagesState() = default;
  // The arrival timer points at this state: it goes with it.
  ~MessagesState() {
    if (arrivalTimer) g_source_remove(arrivalTimer);
  }
  MessagesState(const MessagesState&) = delete;
  MessagesState& operator=(const MessagesState&) = delete;

  Clock::time_point started = Clock::now();
  guint arrivalTimer = 0;  // the one that adds the notification a minute after start
  // Newest first, by user id; made on first use.
  std::map<int64_t, std::vector<DemoNotification>> feeds;
  bool arrived = false;  // the notification that comes a minute after start
  // Oldest first, by user id; made on first use.
  std::map<int64_t, std::vector<SupportEntry>> conversations;
  // Staff answers that join a conversation once their time has come.
  std::map<int64_t, std::vector<std::pair<Clock::time_point, SupportEntry>>> pendingReplies;
  int64_t nextSupportId = 500;
  int64_t nextNotificationId = 1000;
};

}  // namespace devserver
