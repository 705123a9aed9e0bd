#pragma once
// The program's keyboard: every accelerator of the frame's and the screens'
// actions, with what the list of shortcuts calls it, in the list's order.

#include <vector>

#include "toolkit/key_map.h"

namespace vm {

class AppFrame;

std::vector<KeyBinding> programKeys();

// Gives `frame` the program's accelerators.
void installKeys(AppFrame& frame);

}  // namespace vm
