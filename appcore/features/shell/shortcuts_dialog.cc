/*
 * Turns the frame's key bindings into grouped rows and shows them in a scrolling dialog.
 * shortcutGroups keeps headings in the order they first appear. groupView draws each group's rows
 * with key caps. showShortcuts wraps the list in a dialog over the frame found from a widget, and
 * installShortcutsList hooks it to the frame's action.
 */
#include "features/shell/shortcuts_dialog.h"

#include <algorithm>

#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "toolkit/style.h"

namespace vm {

std::vector<ShortcutGroup> shortcutGroups(const KeyMap& keys) {
  std::vector<ShortcutGroup> groups;
  for (const KeyBinding& b : keys.bindings()) {
    // A search by heading, so a heading that comes back later joins its earlier group instead of
    // starting a new one.
    auto group = std::find_if(groups.begin(), groups.end(), [&](const ShortcutGroup& g) { return g.title == b.section; });
    if (group == groups.end()) group = groups.insert(groups.end(), ShortcutGroup{b.section, {}});
    std::vector<std::string> caps;
    for (const auto& accel : b.accels) caps.push_back(keyCapText(accel));
    auto& rows = group->rows;
    // Only a binding directly after one with the same label in that group joins it; two bindings
    // labelled "X" with keys A and B become one row with keys [A, B] and alternatives false.
    if (!rows.empty() && rows.back().what == b.label) {
      rows.back().alternatives = false;
      rows.back().keys.insert(rows.back().keys.end(), caps.begin(), caps.end());
    } else {
      rows.push_back({b.label, caps});
    }
  }
  return groups;
}

namespace {
Gtk::Label* keyCap(const std::string& key) {
  auto* cap = roleLabel(key, TextRole::labelLarge);
  addClass(*cap, "key-cap");
  return cap;
}

Gtk::Widget* groupView(const ShortcutGroup& group) {
  auto* box = vbox(6);
  auto* title = roleLabel(group.title, TextRole::titleSmall);
  addClass(*title, "primary-text");
  addClass(*title, "shortcut-heading");
  title->set_margin_top(12);
  box->pack_start(*title, Gtk::PACK_SHRINK);
  for (const auto& row : group.rows) {
    // Alternatives get wider spacing and "yoki" between keys, while merged rows show their keys
    // side by side.
    auto* line = hbox(row.alternatives ? 8 : 4);
    addClass(*line, "shortcut-row");
    line->pack_start(*roleLabel(row.what, TextRole::bodyMedium), Gtk::PACK_EXPAND_WIDGET);
    for (size_t i = 0; i < row.keys.size(); ++i) {
      if (i > 0 && row.alternatives) line->pack_start(*roleLabel("yoki", TextRole::bodySmall), Gtk::PACK_SHRINK);
      line->pack_start(*keyCap(row.keys[i]), Gtk::PACK_SHRINK);
    }
    box->pack_start(*line, Gtk::PACK_SHRINK);
  }
  return box;
}
}  // namespace

namespace {
Gtk::Widget* listView(AppFrame& frame) {
  auto* content = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
  for (const auto& group : shortcutGroups(frame.keys())) content->pack_start(*groupView(group), Gtk::PACK_SHRINK);
  // The frame gives the dialog no more than its own height: in a window too
  // low for the whole list it scrolls between the title and "Yopish", in one
  // high enough it shows whole.
  auto* scroller = new Gtk::ScrolledWindow();
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->set_propagate_natural_width(true);
  scroller->set_propagate_natural_height(true);
  scroller->add(*content);
  return scroller;
}
}  // namespace

Task<void> showShortcuts(Gtk::Widget& from) {
  auto* frame = AppFrame::of(from);
  // Without a frame nothing is shown and the task ends at once.
  if (!frame) co_return;
  DialogSpec<bool> dialog;
  dialog.title = "Klaviatura yorliqlari";
  dialog.content = listView(*frame);
  // The single close button carries no result.
  dialog.actions.push_back({"Yopish", std::nullopt});
  co_await showDialog(from, std::move(dialog));
}

void installShortcutsList(AppFrame& frame) {
  // The frame is captured by reference, so the action must not run after the frame is gone.
  frame.setShortcutsAction([&frame] { detach(showShortcuts(frame)); });
}

}  // namespace vm
