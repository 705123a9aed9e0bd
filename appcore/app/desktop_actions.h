#pragma once
// Actions the desktop runs in the program: a click on a desktop notification
// brings the window forward on the notifications screen (once a running test,
// which nothing from outside may cover, has gone).

#include <gio/gio.h>

namespace vm {

class AppFrame;

inline constexpr const char* kShowNotificationsAction = "show-notifications";
inline constexpr const char* kShowNotificationsDetailed = "app.show-notifications";

// Adds the actions to the running application for as long as it lives.
class DesktopActions {
 public:
  explicit DesktopActions(AppFrame& frame);
  ~DesktopActions();
  DesktopActions(const DesktopActions&) = delete;
  DesktopActions& operator=(const DesktopActions&) = delete;

  // What the notification's click runs: the window forward, then the screen.
  void showNotifications();

 private:
  AppFrame& frame_;
  GActionMap* map_ = nullptr;
  GSimpleAction* action_ = nullptr;
};

}  // namespace vm
