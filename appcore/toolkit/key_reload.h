#pragma once
// What F5 and Ctrl+R reload on a screen that has no pull-to-refresh list
// taking them: the frame asks the innermost one shown on the top screen.

namespace vm {

class KeyReloadable {
 public:
  virtual ~KeyReloadable() = default;
  // True when the key was used (a reload started, or one already runs).
  virtual bool reloadFromKey() = 0;
};

}  // namespace vm
