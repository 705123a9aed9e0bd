#pragma once
// Tells the desktop when the unread count rises while the window is in the
// background: one notification carrying the newest unread item of the feed.
// Nothing goes out while the window has the focus, when the count stays or
// falls, or when the feed cannot be read.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "async/lifetime.h"
#include "async/task.h"
#include "data/models/notification.h"

namespace vm {

class UnreadWatch {
 public:
  using Feed = std::function<Task<NotificationFeed>()>;
  using Focused = std::function<bool()>;
  using Send = std::function<void(const AppNotification&)>;

  UnreadWatch(Feed feed, Focused focused, Send send);
  ~UnreadWatch();

  // A newly read count; the first one only sets where counting starts.
  // Completes once anything it sends has gone.
  Task<void> countRead(int64_t count);
  std::optional<int64_t> lastCount() const { return last_; }

  // The newest unread item (the feed lists newest first), if any.
  static std::optional<AppNotification> newestUnread(const NotificationFeed& feed);

 private:
  Feed feed_;
  Focused focused_;
  Send send_;
  std::optional<int64_t> last_;
  LifetimeOwner life_;
};

}  // namespace vm
