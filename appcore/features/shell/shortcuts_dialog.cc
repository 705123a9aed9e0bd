#include "features/shell/shortcuts_dialog.h"

#include "core/widgets/boxes.h"
#include "core/widgets/text_role.h"
#include "features/shell/home_shell.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "toolkit/style.h"

namespace vm {

std::vector<ShortcutGroup> shortcutGroups() {
  std::vector<ShortcutGroup> groups = {
      {"Umumiy",
       {{"Orqaga qaytish", {"Esc", "Alt+←"}},
        {"Sahifani yangilash", {"F5", "Ctrl+R"}},
        {"Klaviatura yorliqlari", {"F1", "Ctrl+?"}}}},
      {"Bo'limlar", {}},
      {"Shakllar va oynalar",
       {{"Yuborish", {"Enter"}}, {"CV'ni saqlash", {"Ctrl+S"}}, {"Oynani yopish", {"Ctrl+W", "Esc"}}}},
  };
  for (int i = 0; i < HomeShell::kTabs; ++i)
    groups[1].rows.push_back({HomeShell::tabLabel(i), {"Ctrl+" + std::to_string(i + 1)}});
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
  title->set_margin_top(12);
  box->pack_start(*title, Gtk::PACK_SHRINK);
  for (const auto& row : group.rows) {
    auto* line = hbox(8);
    line->pack_start(*roleLabel(row.what, TextRole::bodyMedium), Gtk::PACK_EXPAND_WIDGET);
    for (size_t i = 0; i < row.keys.size(); ++i) {
      if (i > 0) line->pack_start(*roleLabel("yoki", TextRole::bodySmall), Gtk::PACK_SHRINK);
      line->pack_start(*keyCap(row.keys[i]), Gtk::PACK_SHRINK);
    }
    box->pack_start(*line, Gtk::PACK_SHRINK);
  }
  return box;
}
}  // namespace

Task<void> showShortcuts(Gtk::Widget& from) {
  auto* content = new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4);
  for (const auto& group : shortcutGroups()) content->pack_start(*groupView(group), Gtk::PACK_SHRINK);
  DialogSpec<bool> dialog;
  dialog.title = "Klaviatura yorliqlari";
  dialog.content = content;
  dialog.actions.push_back({"Yopish", std::nullopt});
  co_await showDialog(from, std::move(dialog));
}

void installShortcutsList(AppFrame& frame) {
  frame.setShortcutsAction([&frame] { detach(showShortcuts(frame)); });
}

}  // namespace vm
