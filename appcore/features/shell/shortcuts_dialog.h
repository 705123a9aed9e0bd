#pragma once
// The list of keyboard shortcuts, opened by F1 and Ctrl+?.

#include <gtkmm.h>

#include <string>
#include <vector>

#include "async/task.h"

namespace vm {

struct ShortcutRow {
  std::string what;
  std::vector<std::string> keys;  // alternatives, each shown as a key cap
};

struct ShortcutGroup {
  std::string title;
  std::vector<ShortcutRow> rows;
};

// Every shortcut the program answers, grouped as the list shows them.
std::vector<ShortcutGroup> shortcutGroups();

// Opens the list over the frame holding `from`; completes when it closes.
Task<void> showShortcuts(Gtk::Widget& from);

class AppFrame;
// Makes F1 and Ctrl+? open the list over `frame`.
void installShortcutsList(AppFrame& frame);

}  // namespace vm
