#include "toolkit/accessible.h"

#include <gtk/gtk-a11y.h>

namespace vm {

namespace {

AtkObject* acc(Gtk::Widget& w) { return gtk_widget_get_accessible(w.gobj()); }

constexpr const char* kSelectedKey = "vm-tab-selected";

bool selectedFlag(GtkWidget* w) { return g_object_get_data(G_OBJECT(w), kSelectedKey) != nullptr; }

// A button read as a page tab: GTK's button, plus the selectable and selected states.
GType tabAccessibleType();

AtkObjectClass* tabParentClass = nullptr;

AtkStateSet* tabRefStateSet(AtkObject* obj) {
  AtkStateSet* set = tabParentClass->ref_state_set(obj);
  GtkWidget* w = gtk_accessible_get_widget(GTK_ACCESSIBLE(obj));
  if (w) {
    atk_state_set_add_state(set, ATK_STATE_SELECTABLE);
    if (selectedFlag(w)) atk_state_set_add_state(set, ATK_STATE_SELECTED);
  }
  return set;
}

void tabClassInit(gpointer klass, gpointer) {
  tabParentClass = ATK_OBJECT_CLASS(g_type_class_peek_parent(klass));
  ATK_OBJECT_CLASS(klass)->ref_state_set = tabRefStateSet;
}

GType tabAccessibleType() {
  static GType type = 0;
  if (!type) {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_BUTTON_ACCESSIBLE, &parent);
    type = g_type_register_static_simple(GTK_TYPE_BUTTON_ACCESSIBLE, "VmTabAccessible", guint(parent.class_size),
                                         tabClassInit, guint(parent.instance_size), nullptr, GTypeFlags(0));
  }
  return type;
}

std::string findText(GtkWidget* w) {
  if (!gtk_widget_get_visible(w)) return "";
  if (GTK_IS_LABEL(w)) return gtk_label_get_text(GTK_LABEL(w));
  if (!GTK_IS_CONTAINER(w)) return "";
  GList* children = gtk_container_get_children(GTK_CONTAINER(w));
  std::string found;
  for (GList* c = children; c && found.empty(); c = c->next) found = findText(GTK_WIDGET(c->data));
  g_list_free(children);
  return found;
}

}  // namespace

void setAccessibleName(Gtk::Widget& w, const std::string& name) { atk_object_set_name(acc(w), name.c_str()); }

void setAccessibleDescription(Gtk::Widget& w, const std::string& description) {
  atk_object_set_description(acc(w), description.c_str());
}

void setAccessibleRole(Gtk::Widget& w, AtkRole role) { atk_object_set_role(acc(w), role); }

void setAccessibleRedundant(Gtk::Widget& w) { setAccessibleRole(w, ATK_ROLE_REDUNDANT_OBJECT); }

void setLabelledBy(Gtk::Widget& w, Gtk::Label& label) {
  // The mnemonic link gives both sides their relation (labelled-by, label-for).
  label.set_mnemonic_widget(w);
  setAccessibleName(w, label.get_text());
}

std::string firstShownText(Gtk::Widget& w) { return findText(w.gobj()); }

void readAsTab(Gtk::Button& button) {
  GType type = G_OBJECT_TYPE(button.gobj());
  // Never for the shared button types: every button would read as a tab.
  g_return_if_fail(type != GTK_TYPE_BUTTON && type != Gtk::Button::get_type());
  auto* klass = GTK_WIDGET_CLASS(g_type_class_peek(type));
  gtk_widget_class_set_accessible_type(klass, tabAccessibleType());
  gtk_widget_class_set_accessible_role(klass, ATK_ROLE_PAGE_TAB);
}

void setTabSelected(Gtk::Button& button, bool selected) {
  if (selected == tabSelected(button)) return;
  g_object_set_data(G_OBJECT(button.gobj()), kSelectedKey, selected ? GINT_TO_POINTER(1) : nullptr);
  atk_object_notify_state_change(acc(button), ATK_STATE_SELECTED, selected);
}

bool tabSelected(const Gtk::Button& button) { return selectedFlag(const_cast<GtkWidget*>(GTK_WIDGET(button.gobj()))); }

}  // namespace vm
