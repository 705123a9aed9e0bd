#include "app/desktop_actions.h"

#include <gtkmm.h>

#include "toolkit/app_frame.h"

namespace vm {

namespace {
void onActivate(GSimpleAction*, GVariant*, gpointer self) { static_cast<DesktopActions*>(self)->showNotifications(); }

// What the notice's click opens, once nothing holds the outside off.
void openNotifications(AppFrame& frame) {
  Navigator& nav = frame.navigator();
  const auto screens = nav.screens();
  bool signedIn = false;
  for (auto* s : screens) signedIn = signedIn || nav.routeOf(s) == "/home";
  // Signed out since the notice went: the window alone comes forward.
  if (!signedIn || nav.routeOf(nav.top()) == "/notifications") return;
  while (frame.dismissTopModal()) {
  }
  if (frame.modalCount() > 0) return;  // a modal that may not be dismissed keeps its place
  (void)nav.pushNamed("/notifications");
}
}  // namespace

DesktopActions::DesktopActions(AppFrame& frame) : frame_(frame) {
  GApplication* app = g_application_get_default();
  if (!app || !G_IS_ACTION_MAP(app)) return;
  map_ = G_ACTION_MAP(g_object_ref(app));
  action_ = g_simple_action_new(kShowNotificationsAction, nullptr);
  g_signal_connect(action_, "activate", G_CALLBACK(onActivate), this);
  g_action_map_add_action(map_, G_ACTION(action_));
}

DesktopActions::~DesktopActions() {
  if (!map_) return;
  // Only our own: a later root may have put its action in its place.
  if (g_action_map_lookup_action(map_, kShowNotificationsAction) == G_ACTION(action_))
    g_action_map_remove_action(map_, kShowNotificationsAction);
  g_signal_handlers_disconnect_by_data(action_, this);
  g_object_unref(action_);
  g_object_unref(map_);
}

void DesktopActions::showNotifications() {
  if (auto* window = dynamic_cast<Gtk::Window*>(frame_.get_toplevel())) window->present();
  // A running test is neither covered nor closed: the screen waits for it.
  frame_.navigator().openFromOutside([&frame = frame_] { openNotifications(frame); });
}

}  // namespace vm
