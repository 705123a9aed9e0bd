#pragma once
// The first tab: greeting, unread badge, profile status, test figures,
// activity, upcoming contests and latest results.

#include <cstdint>
#include <memory>
#include <optional>

#include "core/widgets/async_view.h"
#include "data/models/auth_user.h"
#include "data/models/dashboard_data.h"
#include "features/notifications/unread_watch.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"

namespace vm {

class VelmoraRepository;
namespace dashboard {
class IconBadgeButton;
}

class DashboardPage : public Screen {
 public:
  struct Loaded {
    DashboardData data;
    AuthUser user;
  };

  DashboardPage();

  // How often the unread badge asks the service again.
  static unsigned unreadRefreshMs();
  static void setUnreadRefreshMs(unsigned ms);  // tests shorten it
  bool unreadRefreshRunning() const { return _timer.active(); }

  // What the badge counts now (the refreshed count once set, else the user's).
  std::optional<int64_t> unreadCount() const { return _unread; }
  // The badge's text, or nothing when no badge is drawn.
  std::optional<std::string> badgeText() const;

  // One tick of the periodic refresh.
  void onUnreadTick();
  Task<void> _refreshUnread();

 protected:
  void setUp() override;

 private:
  Task<Loaded> _load();
  void _reload();
  Gtk::Widget* build(const Loaded& loaded);
  void showBadge();

  VelmoraRepository* _repo = nullptr;
  Task<Loaded> _future;
  std::optional<int64_t> _unread;
  std::unique_ptr<UnreadWatch> watch_;
  PeriodicTimer _timer;
  AsyncView<Loaded>* view_ = nullptr;
  dashboard::IconBadgeButton* bell_ = nullptr;  // in the content on show; null while loading
};

}  // namespace vm
