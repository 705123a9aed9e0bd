/*
 * Extends GTK 3's accessible objects through the GObject type system. A button-accessible subtype
 * adds the selectable and selected states for page tabs. A container-accessible subtype carries an
 * AtkAction that presses a box. A replacement state reader is installed on every widget accessible
 * class made so far. The flags for selected and busy are object data on the widget, and the press
 * callbacks are object data on the accessible; the readers consult them each time assistive
 * technology asks. readScrolledContentAsShown saves GTK's own reader once and swaps the
 * replacement in, and setAccessibleBusy calls it first so that busy has a reader.
 */
#include "toolkit/accessible.h"

#include <gtk/gtk-a11y.h>

namespace vm {

namespace {

AtkObject* acc(Gtk::Widget& w) { return gtk_widget_get_accessible(w.gobj()); }

constexpr const char* kSelectedKey = "vm-tab-selected";

bool selectedFlag(GtkWidget* w) { return g_object_get_data(G_OBJECT(w), kSelectedKey) != nullptr; }

// A button read as a page tab: GTK's button, plus the selectable and selected states.
GType tabAccessibleType();

// Set in tabClassInit to the button accessible class, so tabRefStateSet can start from GTK's
// button states.
AtkObjectClass* tabParentClass = nullptr;

// When the object no longer has a widget (for example, after the widget has gone), it reports only
// the parent's states.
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

// Registered on the first call, with the class and instance sizes copied from GtkButtonAccessible
// because it adds no fields; tabClassInit swaps in the state reader.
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

// ---- Showing and busy, for every widget's accessible object

constexpr const char* kBusyKey = "vm-busy";

using RefStateSet = AtkStateSet* (*)(AtkObject*);
// GTK's own state reader for widget accessibles. It stays null until readScrolledContentAsShown
// runs, and it doubles as that function's once-only guard.
RefStateSet widgetRefStateSet = nullptr;

// Whether some of `w` lies inside what each viewport round it shows. The
// widget's box is carried into each viewport's own coordinates through the
// windows between them, which the viewport's scrolling moves.
bool insideViewports(GtkWidget* w) {
  // Checks the widget against every ancestor viewport, not only the nearest. Example: a widget 100
  // px tall at y = -100 inside a viewport gives y + height = 0, so it reads as off screen.
  const int width = gtk_widget_get_allocated_width(w), height = gtk_widget_get_allocated_height(w);
  for (GtkWidget* v = gtk_widget_get_parent(w); v; v = gtk_widget_get_parent(v)) {
    if (!GTK_IS_VIEWPORT(v)) continue;
    int x = 0, y = 0;
    // When GTK cannot translate the coordinates (no common ancestor, or a widget not realized),
    // the widget is taken as not shown.
    if (!gtk_widget_translate_coordinates(w, v, 0, 0, &x, &y)) return false;
    if (x + width <= 0 || y + height <= 0 || x >= gtk_widget_get_allocated_width(v) ||
        y >= gtk_widget_get_allocated_height(v))
      return false;
  }
  return true;
}

// Only viewports and widgets below one have their showing state recomputed; all others keep GTK's
// answer.
bool belowViewport(GtkWidget* w) {
  for (GtkWidget* p = gtk_widget_get_parent(w); p; p = gtk_widget_get_parent(p))
    if (GTK_IS_VIEWPORT(p)) return true;
  return false;
}

// Runs as the state reader: it takes GTK's states, adds busy from the widget's data, and for
// scrolled content sets or clears showing from visibility, mapping and the viewport bounds.
AtkStateSet* refStateSetAsShown(AtkObject* obj) {
  AtkStateSet* set = widgetRefStateSet(obj);
  GtkWidget* w = GTK_IS_ACCESSIBLE(obj) ? gtk_accessible_get_widget(GTK_ACCESSIBLE(obj)) : nullptr;
  if (!w) return set;
  if (g_object_get_data(G_OBJECT(w), kBusyKey)) atk_state_set_add_state(set, ATK_STATE_BUSY);
  if (GTK_IS_VIEWPORT(w) || belowViewport(w)) {
    if (gtk_widget_get_visible(w) && gtk_widget_get_mapped(w) && insideViewports(w))
      atk_state_set_add_state(set, ATK_STATE_SHOWING);
    else
      atk_state_set_remove_state(set, ATK_STATE_SHOWING);
  }
  return set;
}

// Every accessible class made so far that reads states as GTK's widget object
// does gets the reading above; classes made later copy it from their parent.
void readStatesAsShown(GType type) {
  // Only classes still using GTK's widget reader are switched; a class with a reader of its own
  // keeps it. The recursion then walks every subtype.
  if (auto* klass = static_cast<AtkObjectClass*>(g_type_class_peek(type)))
    if (klass->ref_state_set == widgetRefStateSet) klass->ref_state_set = refStateSetAsShown;
  guint n = 0;
  GType* children = g_type_children(type, &n);
  for (guint i = 0; i < n; ++i) readStatesAsShown(children[i]);
  g_free(children);
}

// ---- A pressable box's object: a container's, with the action that presses it

struct Press {
  // Stored on the accessible under kPressKey and deleted with it, or earlier by forgetWidget.
  std::function<bool()> can;
  std::function<void()> press;
};

constexpr const char* kPressKey = "vm-press";

Press* pressOf(AtkAction* action) {
  return static_cast<Press*>(g_object_get_data(G_OBJECT(action), kPressKey));
}

// An action exists only while the callbacks are stored, the widget is still attached and canPress
// answers yes; forgetWidget makes the first two fail.
bool pressable(AtkAction* action) {
  Press* p = pressOf(action);
  GtkWidget* w = gtk_accessible_get_widget(GTK_ACCESSIBLE(action));
  return p && w && p->can && p->can();
}

gint pressNActions(AtkAction* action) { return pressable(action) ? 1 : 0; }

// Index 0 is the only action, and an insensitive or hidden widget refuses it.
gboolean pressDoAction(AtkAction* action, gint i) {
  GtkWidget* w = gtk_accessible_get_widget(GTK_ACCESSIBLE(action));
  if (i != 0 || !pressable(action) || !gtk_widget_is_sensitive(w) || !gtk_widget_get_visible(w)) return FALSE;
  // The press may take the widget down (a navigation): hold on to it and copy the press.
  g_object_ref(action);
  // If the press ends in forgetWidget, clearing the data deletes the stored Press; the copy keeps
  // running regardless.
  auto press = pressOf(action)->press;
  press();
  g_object_unref(action);
  return TRUE;
}

const gchar* pressName(AtkAction*, gint i) { return i == 0 ? "click" : nullptr; }
const gchar* pressLocalizedName(AtkAction*, gint i) { return i == 0 ? "Bosish" : nullptr; }

void pressActionInit(gpointer iface, gpointer) {
  auto* a = static_cast<AtkActionIface*>(iface);
  a->do_action = pressDoAction;
  a->get_n_actions = pressNActions;
  a->get_name = pressName;
  a->get_localized_name = pressLocalizedName;
}

// The AtkAction interface is added in the same first call, before any instance of the type can
// exist.
GType pressableAccessibleType() {
  static GType type = 0;
  if (!type) {
    GTypeQuery parent;
    g_type_query(GTK_TYPE_CONTAINER_ACCESSIBLE, &parent);
    type = g_type_register_static_simple(GTK_TYPE_CONTAINER_ACCESSIBLE, "VmPressableAccessible",
                                         guint(parent.class_size), nullptr, guint(parent.instance_size), nullptr,
                                         GTypeFlags(0));
    const GInterfaceInfo action{pressActionInit, nullptr, nullptr};
    g_type_add_interface_static(type, ATK_TYPE_ACTION, &action);
  }
  return type;
}

// Searches depth-first in child order and skips hidden widgets along with everything under them.
// Labels with empty text are passed over, so the result is the first non-empty one.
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

// g_type_class_ref makes the widget accessible class exist, so its reader can be saved; the
// reference is kept for the life of the process.
void readScrolledContentAsShown() {
  if (widgetRefStateSet) return;
  auto* klass = ATK_OBJECT_CLASS(g_type_class_ref(GTK_TYPE_WIDGET_ACCESSIBLE));
  widgetRefStateSet = klass->ref_state_set;
  readStatesAsShown(GTK_TYPE_WIDGET_ACCESSIBLE);
}

Glib::RefPtr<Atk::Object> pressableAccessible(Gtk::Widget& w, std::function<bool()> canPress,
                                              std::function<void()> press) {
  // As GTK makes a widget's object: tied to the widget, then set up from it.
  auto* obj = ATK_OBJECT(g_object_new(pressableAccessibleType(), "widget", w.gobj(), nullptr));
  atk_object_initialize(obj, w.gobj());
  // The callbacks are freed with the accessible object, or earlier by forgetWidget.
  g_object_set_data_full(G_OBJECT(obj), kPressKey, new Press{std::move(canPress), std::move(press)},
                         [](gpointer p) { delete static_cast<Press*>(p); });
  // Glib::wrap takes over the reference that g_object_new returned, so the returned RefPtr owns
  // the object.
  return Glib::wrap(obj);
}

void forgetWidget(const Glib::RefPtr<Atk::Object>& accessible) {
  if (!accessible) return;
  // Setting the data to null runs its destroy function, which deletes the Press and any widget the
  // callbacks capture.
  g_object_set_data(G_OBJECT(accessible->gobj()), kPressKey, nullptr);
  gtk_accessible_set_widget(GTK_ACCESSIBLE(accessible->gobj()), nullptr);
}

void setAccessibleBusy(Gtk::Widget& w, bool busy) {
  readScrolledContentAsShown();
  // Only a change is stored and announced, so repeated calls send no duplicate notifications.
  if (busy == accessibleBusy(w)) return;
  g_object_set_data(G_OBJECT(w.gobj()), kBusyKey, busy ? GINT_TO_POINTER(1) : nullptr);
  atk_object_notify_state_change(acc(w), ATK_STATE_BUSY, busy);
}

bool accessibleBusy(const Gtk::Widget& w) {
  return g_object_get_data(G_OBJECT(const_cast<GtkWidget*>(w.gobj())), kBusyKey) != nullptr;
}

void setAccessibleName(Gtk::Widget& w, const std::string& name) { atk_object_set_name(acc(w), name.c_str()); }

void setAccessibleDescription(Gtk::Widget& w, const std::string& description) {
  atk_object_set_description(acc(w), description.c_str());
}

void setAccessibleRole(Gtk::Widget& w, AtkRole role) { atk_object_set_role(acc(w), role); }

void setAccessibleRedundant(Gtk::Widget& w) { setAccessibleRole(w, ATK_ROLE_REDUNDANT_OBJECT); }

void setLabelledBy(Gtk::Widget& w, Gtk::Label& label) {
  // The mnemonic link gives both sides their relation (labelled-by, label-for).
  label.set_mnemonic_widget(w);
  // The name is copied when this is called, so a later change to the label's text does not rename
  // w.
  setAccessibleName(w, label.get_text());
}

std::string firstShownText(Gtk::Widget& w) { return findText(w.gobj()); }

void readAsTab(Gtk::Button& button) {
  GType type = G_OBJECT_TYPE(button.gobj());
  // Never for the shared button types: every button would read as a tab.
  g_return_if_fail(type != GTK_TYPE_BUTTON && type != Gtk::Button::get_type());
  auto* klass = GTK_WIDGET_CLASS(g_type_class_peek(type));
  // The class setting is read when an accessible object is made, so call this before anything asks
  // for the button's object.
  gtk_widget_class_set_accessible_type(klass, tabAccessibleType());
  gtk_widget_class_set_accessible_role(klass, ATK_ROLE_PAGE_TAB);
}

void setTabSelected(Gtk::Button& button, bool selected) {
  // As with busy, an unchanged state is neither stored nor announced.
  if (selected == tabSelected(button)) return;
  g_object_set_data(G_OBJECT(button.gobj()), kSelectedKey, selected ? GINT_TO_POINTER(1) : nullptr);
  atk_object_notify_state_change(acc(button), ATK_STATE_SELECTED, selected);
}

bool tabSelected(const Gtk::Button& button) { return selectedFlag(const_cast<GtkWidget*>(GTK_WIDGET(button.gobj()))); }

}  // namespace vm
