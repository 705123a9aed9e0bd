#pragma once
// The screen a route opens until its own screen is built.

#include "toolkit/screen.h"

namespace vm {

class PlaceholderScreen : public Screen {
 public:
  explicit PlaceholderScreen(const std::string& title);
};

}  // namespace vm
