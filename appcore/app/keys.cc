/*
 * Lists the program's key bindings and hands the list to the frame's key map. Each binding has an
 * action name, its accelerators, a label and a group, and the list is in the order the shortcuts
 * list shows them.
 */
#include "app/keys.h"

#include "features/shell/home_shell.h"
#include "toolkit/app_frame.h"

namespace vm {

std::vector<KeyBinding> programKeys() {
  const std::string general = "Umumiy", tabs = "Bo'limlar", forms = "Shakllar va oynalar", test = "Test";
  std::vector<KeyBinding> keys = {
      {"frame.back", {"Escape", "<Alt>Left"}, "Orqaga qaytish", general},
      {"frame.reload", {"F5", "<Control>r"}, "Sahifani yangilash", general},
      {"frame.shortcuts", {"F1", "<Control>question"}, "Klaviatura yorliqlari", general},
  };
  // One binding is made per home tab: for i from 1, Control plus i runs screen.tab(i) and takes
  // tabLabel(i - 1), so tab labels are counted from zero while the keys count from one.
  for (int i = 1; i <= HomeShell::kTabs; ++i)
    keys.push_back({"screen.tab(" + std::to_string(i) + ")", {"<Control>" + std::to_string(i)},
                    HomeShell::tabLabel(i - 1), tabs});
  keys.push_back({"frame.submit", {"Return"}, "Yuborish", forms});
  keys.push_back({"screen.save", {"<Control>s"}, "CV'ni saqlash", forms});
  keys.push_back({"frame.close", {"<Control>w", "Escape"}, "Oynani yopish", forms});
  // A test's options by their place; the number pad's digits count too.
  for (int i = 1; i <= 9; ++i)
    keys.push_back({"screen.choose(" + std::to_string(i) + ")", {std::to_string(i)}, "Javobni tanlash", test});
  keys.push_back({"screen.next", {"Return"}, "Keyingi savol", test});
  return keys;
}

void installKeys(AppFrame& frame) { frame.keys().set(programKeys()); }

}  // namespace vm
