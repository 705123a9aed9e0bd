#pragma once
// The list of keyboard shortcuts, read from the frame's key map: a row per
// action, its accelerators as key caps, under the action's heading.

#include <gtkmm.h>

#include <string>
#include <vector>

#include "async/task.h"

namespace vm {

struct ShortcutRow {
  std::string what;
  std::vector<std::string> keys;  // each shown as a key cap
  // Whether the keys are alternatives for one action ("F5 yoki Ctrl+R"), or
  // a row of actions told apart by their key (an option by its number).
  bool alternatives = true;
};

struct ShortcutGroup {
  std::string title;
  std::vector<ShortcutRow> rows;
};

class KeyMap;
// Every accelerator of `keys`, grouped as the list shows them: bindings under
// one heading with one label make one row.
std::vector<ShortcutGroup> shortcutGroups(const KeyMap& keys);

// Opens the list over the frame holding `from`; completes when it closes.
Task<void> showShortcuts(Gtk::Widget& from);

class AppFrame;
// Makes the frame's "shortcuts" action open the list over `frame`.
void installShortcutsList(AppFrame& frame);

}  // namespace vm
