#include "features/notifications/unread_watch.h"

namespace vm {

UnreadWatch::UnreadWatch(Feed feed, Focused focused, Send send)
    : feed_(std::move(feed)), focused_(std::move(focused)), send_(std::move(send)) {}

UnreadWatch::~UnreadWatch() { life_.end(); }

std::optional<AppNotification> UnreadWatch::newestUnread(const NotificationFeed& feed) {
  for (const auto& n : feed.items)
    if (n.unread()) return n;
  return std::nullopt;
}

Task<void> UnreadWatch::countRead(int64_t count) {
  const bool rose = last_ && count > *last_;
  last_ = count;
  if (!rose || focused_()) co_return;
  std::optional<AppNotification> newest;
  try {
    newest = newestUnread(co_await life_.wait(feed_()));
  } catch (...) {
    // The badge already shows the count; a feed that cannot be read sends nothing.
    co_return;
  }
  // The window may have been brought forward meanwhile.
  if (!newest || focused_()) co_return;
  send_(*newest);
}

}  // namespace vm
