/*
 * Marks widgets through object data keys, where only the key's presence counts, and finds the
 * default action through those marks. activateDefaultAction walks up from a widget to the nearest
 * move-on mark, scope mark or Screen. activateDefaultActionIn searches below a scope and presses
 * what it finds.
 */
#include "toolkit/default_action.h"

#include "toolkit/screen.h"
#include "toolkit/widget_walk.h"

namespace vm {

namespace {
const char* const kDefaultKey = "vm-default-action";
const char* const kScopeKey = "vm-default-scope";
const char* const kDestructiveKey = "vm-destructive-action";
const char* const kMovesOnKey = "vm-enter-moves-on";

bool marked(GtkWidget* w, const char* key) { return g_object_get_data(G_OBJECT(w), key) != nullptr; }

}  // namespace

void markDefaultAction(Gtk::Button& button) { g_object_set_data(G_OBJECT(button.gobj()), kDefaultKey, GINT_TO_POINTER(1)); }

bool isDefaultAction(Gtk::Widget& widget) { return marked(widget.gobj(), kDefaultKey); }

void markDefaultScope(Gtk::Widget& w) { g_object_set_data(G_OBJECT(w.gobj()), kScopeKey, GINT_TO_POINTER(1)); }

void markDestructiveAction(Gtk::Button& button) {
  g_object_set_data(G_OBJECT(button.gobj()), kDestructiveKey, GINT_TO_POINTER(1));
}


void markEnterMovesOn(Gtk::Widget& scope) { g_object_set_data(G_OBJECT(scope.gobj()), kMovesOnKey, GINT_TO_POINTER(1)); }

bool activateDefaultActionIn(Gtk::Widget& scope) {
  // The search follows firstShown's order and takes the first marked widget it reaches, even if
  // that one is then refused.
  GtkWidget* button = firstShown(scope.gobj(), [](GtkWidget* w) { return marked(w, kDefaultKey); });
  // A busy or disabled action is not pressed again, an irreversible one never.
  if (!button || !gtk_widget_is_sensitive(button) || marked(button, kDestructiveKey)) return false;
  // At once, not after the pressed look's pause that activation shows.
  if (GTK_IS_BUTTON(button))
    gtk_button_clicked(GTK_BUTTON(button));
  else
    gtk_widget_activate(button);
  return true;
}

bool activateDefaultAction(Gtk::Widget& from) {
  for (Gtk::Widget* p = &from; p; p = p->get_parent()) {
    // The nearest marked ancestor decides, so a move-on mark below a scope wins. It returns true
    // even without a window, so Enter counts as used.
    if (marked(p->gobj(), kMovesOnKey)) {
      if (auto* window = dynamic_cast<Gtk::Window*>(from.get_toplevel()))
        g_signal_emit_by_name(window->gobj(), "move-focus", GTK_DIR_TAB_FORWARD);
      return true;
    }
    // A Screen is a scope without needing a mark; when nothing above `from` is one, Enter is left
    // unused.
    if (marked(p->gobj(), kScopeKey) || dynamic_cast<Screen*>(p)) return activateDefaultActionIn(*p);
  }
  return false;
}

}  // namespace vm
