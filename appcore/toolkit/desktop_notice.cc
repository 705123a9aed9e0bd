/*
 * Sends a GNotification through the default GApplication, only when that application has an id and
 * is registered, and reports whether a widget's window is the active one.
 */
#include "toolkit/desktop_notice.h"

namespace vm {

bool sendDesktopNotice(const DesktopNotice& notice) {
  GApplication* app = g_application_get_default();
  if (!app || !g_application_get_application_id(app) || !g_application_get_is_registered(app)) return false;
  GNotification* n = g_notification_new(notice.title.c_str());
  g_notification_set_body(n, notice.body.c_str());
  if (!notice.action.empty()) g_notification_set_default_action(n, notice.action.c_str());
  g_application_send_notification(app, notice.id.c_str(), n);
  g_object_unref(n);
  return true;
}

bool windowFocused(Gtk::Widget& w) {
  auto* window = dynamic_cast<Gtk::Window*>(w.get_toplevel());
  return window && window->is_active();
}

}  // namespace vm
