#pragma once
// The keyboard as data: each key is an accelerator of a named action ("frame.back",
// "screen.tab(2)"), and the list of shortcuts is read from the same map, so what
// it shows is what the keys do. Frame actions live in the group "frame" the
// application frame inserts on itself; a screen's keys are actions of the group
// "screen" it inserts on itself, reached while it shows.

#include <gtkmm.h>

#include <string>
#include <vector>

namespace vm {

struct KeyBinding {
  std::string action;               // group, name and target: "screen.tab(1)"
  std::vector<std::string> accels;  // as gtk_accelerator_parse reads them: "<Alt>Left"
  std::string label;                // what the list of shortcuts calls it
  std::string section;              // the heading it is listed under
};

class KeyMap {
 public:
  void set(std::vector<KeyBinding> bindings);
  const std::vector<KeyBinding>& bindings() const { return bindings_; }

  // The bindings `ev` is an accelerator of, in the map's order. A key of the
  // number pad counts as its main-row twin, and Shift is free unless the
  // accelerator names it (Ctrl+? is typed with Shift).
  std::vector<const KeyBinding*> matching(const GdkEventKey* ev) const;

 private:
  struct Parsed {
    guint key;
    GdkModifierType mods;
    size_t binding;  // its index in bindings_, so a copied map stays whole
  };
  std::vector<KeyBinding> bindings_;
  std::vector<Parsed> parsed_;
};

// A key cap's text for an accelerator: "Esc", "Alt+←", "Ctrl+R", "Enter".
std::string keyCapText(const std::string& accel);

// Activates `detailed` ("screen.tab(1)") in the action group its prefix names,
// inserted on `w` itself; false when `w` has no such action or it is disabled.
bool activateActionOn(Gtk::Widget& w, const std::string& detailed);

// The same on the innermost shown widget below `root` (itself included) whose
// group has the action enabled: a key belongs to the screen showing.
bool activateShownAction(Gtk::Widget& root, const std::string& detailed);

}  // namespace vm
