#pragma once
// The first tab: greeting, unread badge, profile status, test figures,
// activity, upcoming contests and latest results.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/app_config_store.h"
#include "core/widgets/load_view.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/dashboard_repository.h"
#include "data/repositories/notifications_repository.h"
#include "data/repositories/results_repository.h"
#include "features/notifications/unread_watch.h"
#include "toolkit/icon_button.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"

namespace vm {

class DashboardPage : public Screen {
 public:
  struct Loaded {
    DashboardData data;
    AuthUser user;
  };

  // What the tab reads and opens.
  struct Sources {
    AuthRepository& auth;  // the greeting and the first unread count
    DashboardRepository& figures;
    NotificationsRepository& notifications;  // the rise told to the desktop
    ResultsRepository& results;  // a result tile opens its detail
    const AppConfigStore& config;  // the update banner
  };

  explicit DashboardPage(Sources sources);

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

  Sources sources_;
  std::optional<int64_t> _unread;
  std::unique_ptr<UnreadWatch> watch_;
  PeriodicTimer _timer;
  LoadView<Loaded>* view_ = nullptr;
  IconButton* bell_ = nullptr;  // in the content on show; null while loading
};

}  // namespace vm
