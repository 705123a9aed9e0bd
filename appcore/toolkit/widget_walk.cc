/*
 * Searches a GTK widget tree depth first in child order and returns the first match. It prunes
 * hidden branches and, when asked, insensitive ones.
 */
#include "toolkit/widget_walk.h"

namespace vm {

GtkWidget* firstShown(GtkWidget* w, const std::function<bool(GtkWidget*)>& accept, bool sensitiveOnly) {
  // Both checks are needed: a stack's other pages stay visible but are not child-visible.
  if (!gtk_widget_get_visible(w) || !gtk_widget_get_child_visible(w)) return nullptr;
  if (sensitiveOnly && !gtk_widget_is_sensitive(w)) return nullptr;
  if (accept(w)) return w;
  if (!GTK_IS_CONTAINER(w)) return nullptr;
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  GtkWidget* found = nullptr;
  // The loop stops at the first match.
  for (GList* c = children; c && !found; c = c->next) found = firstShown(GTK_WIDGET(c->data), accept, sensitiveOnly);
  g_list_free(children);
  return found;
}

}  // namespace vm
