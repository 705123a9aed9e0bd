/*
 * Turns each binding's accelerators into parsed key and modifier pairs, matches key events against
 * them, renders key-cap text and activates actions by detailed name. parsed_ points into bindings_
 * by index, so set() must run before matching. Activation splits "group.name(target)" and looks
 * the group up on one widget, or walks shown children depth-first, first to last, so the deepest
 * shown widget with the enabled action wins.
 */
#include "toolkit/key_map.h"

#include <algorithm>

namespace vm {

namespace {
// The number pad's digits and Enter are the same keys as the main row's.
guint mainRowKey(guint key) {
  // The keypad digit keyvals are contiguous like the main row's, so an offset maps them;
  // lower-casing lets an event typed with Shift match its accelerator, Shift being weighed apart
  // in matching.
  if (key >= GDK_KEY_KP_0 && key <= GDK_KEY_KP_9) return GDK_KEY_0 + (key - GDK_KEY_KP_0);
  if (key == GDK_KEY_KP_Enter || key == GDK_KEY_ISO_Enter) return GDK_KEY_Return;
  return gdk_keyval_to_lower(key);
}

struct CapName {
  guint key;
  const char* text;
};
// Where the keyboard's own label is longer than its key cap.
constexpr CapName kCapNames[] = {{GDK_KEY_Escape, "Esc"}, {GDK_KEY_Left, "←"}, {GDK_KEY_Return, "Enter"}};

struct ActionName {
  std::string prefix, name;
  Glib::VariantBase target;
};

bool splitAction(const std::string& detailed, ActionName& out) {
  gchar* name = nullptr;
  GVariant* target = nullptr;
  if (!g_action_parse_detailed_name(detailed.c_str(), &name, &target, nullptr)) return false;
  std::string full = name;
  g_free(name);
  // Adopts the reference the parser returned; without a target it stays empty.
  if (target) out.target = Glib::VariantBase(target, false);
  const auto dot = full.find('.');
  // A name without a group prefix cannot be looked up and is refused.
  if (dot == std::string::npos) return false;
  out.prefix = full.substr(0, dot);
  out.name = full.substr(dot + 1);
  return true;
}

bool activateIn(GtkWidget* w, ActionName& a) {
  GActionGroup* group = gtk_widget_get_action_group(w, a.prefix.c_str());
  if (!group || !g_action_group_has_action(group, a.name.c_str()) ||
      !g_action_group_get_action_enabled(group, a.name.c_str()))
    return false;
  g_action_group_activate_action(group, a.name.c_str(), a.target.gobj());
  return true;
}

bool activateInnermost(GtkWidget* w, ActionName& a) {
  // Child-visible is false, among others, for pages a stack is not showing, so hidden screens
  // never take the key.
  if (!gtk_widget_get_visible(w) || !gtk_widget_get_child_visible(w)) return false;
  if (GTK_IS_CONTAINER(w)) {
    GList* children = gtk_container_get_children(GTK_CONTAINER(w));
    bool done = false;
    // Children are tried before the widget itself and the walk stops at the first success.
    for (GList* c = children; c && !done; c = c->next) done = activateInnermost(GTK_WIDGET(c->data), a);
    g_list_free(children);
    if (done) return true;
  }
  return activateIn(w, a);
}
}  // namespace

void KeyMap::set(std::vector<KeyBinding> bindings) {
  bindings_ = std::move(bindings);
  parsed_.clear();
  for (size_t i = 0; i < bindings_.size(); ++i)
    for (const auto& accel : bindings_[i].accels) {
      guint key = 0;
      GdkModifierType mods = GdkModifierType(0);
      gtk_accelerator_parse(accel.c_str(), &key, &mods);
      if (key) parsed_.push_back({mainRowKey(key), mods, i});
      else g_warning("unreadable accelerator %s of %s", accel.c_str(), bindings_[i].action.c_str());
    }
}

std::vector<const KeyBinding*> KeyMap::matching(const GdkEventKey* ev) const {
  const guint key = mainRowKey(ev->keyval);
  const guint mods = ev->state & gtk_accelerator_get_default_mod_mask();
  std::vector<const KeyBinding*> found;
  for (const auto& p : parsed_) {
    // Shift is ignored unless the accelerator names it: "<Control>question" matches Ctrl+Shift+?,
    // while "<Control><Shift>z" requires Shift.
    const guint free = (p.mods & GDK_SHIFT_MASK) ? 0u : guint(GDK_SHIFT_MASK);
    const KeyBinding* b = &bindings_[p.binding];
    // Two accelerators of one binding matching the same key list it once.
    if (p.key == key && (mods & ~free) == (p.mods & ~free) && std::find(found.begin(), found.end(), b) == found.end())
      found.push_back(b);
  }
  return found;
}

std::string keyCapText(const std::string& accel) {
  guint key = 0;
  GdkModifierType mods = GdkModifierType(0);
  gtk_accelerator_parse(accel.c_str(), &key, &mods);
  gchar* label = gtk_accelerator_get_label(key, mods);
  std::string text = label;
  g_free(label);
  for (const auto& cap : kCapNames) {
    if (cap.key != key) continue;
    gchar* bare = gtk_accelerator_get_label(key, GdkModifierType(0));
    const std::string name = bare;
    g_free(bare);
    // Swaps the tail equal to the key's bare label for the short cap, so a label "Alt+Left" whose
    // bare name is "Left" becomes "Alt+←".
    if (text.size() >= name.size()) text = text.substr(0, text.size() - name.size()) + cap.text;
  }
  return text;
}

bool activateActionOn(Gtk::Widget& w, const std::string& detailed) {
  ActionName a;
  // Only groups inserted on `w` itself are searched, not its ancestors'.
  return splitAction(detailed, a) && activateIn(w.gobj(), a);
}

bool activateShownAction(Gtk::Widget& root, const std::string& detailed) {
  ActionName a;
  return splitAction(detailed, a) && activateInnermost(root.gobj(), a);
}

}  // namespace vm
