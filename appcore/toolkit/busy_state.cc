#include "toolkit/busy_state.h"

#include "toolkit/accessible.h"

namespace vm {

namespace {
// What the control was when it turned busy: sensitive, focused.
constexpr const char* kWasSensitiveKey = "vm-busy-was-sensitive";
constexpr const char* kWasFocusedKey = "vm-busy-was-focused";

void remember(GObject* obj, const char* key, bool value) {
  g_object_set_data(obj, key, value ? GINT_TO_POINTER(1) : nullptr);
}
bool remembered(GObject* obj, const char* key) { return g_object_get_data(obj, key) != nullptr; }
}  // namespace

void markBusy(Gtk::Widget& w, bool busy) {
  if (busy == accessibleBusy(w)) return;
  GObject* obj = G_OBJECT(w.gobj());
  if (busy) {
    remember(obj, kWasSensitiveKey, w.get_sensitive());
    remember(obj, kWasFocusedKey, w.is_focus());
    setAccessibleBusy(w, true);
    w.get_style_context()->add_class("busy");
    // GTK takes the focus from an insensitive widget and gives it to nothing.
    w.set_sensitive(false);
    return;
  }
  setAccessibleBusy(w, false);
  w.get_style_context()->remove_class("busy");
  w.set_sensitive(remembered(obj, kWasSensitiveKey));
  auto* top = dynamic_cast<Gtk::Window*>(w.get_toplevel());
  if (remembered(obj, kWasFocusedKey) && top && !top->get_focus() && w.get_mapped() && w.is_sensitive())
    w.grab_focus();
}

}  // namespace vm
