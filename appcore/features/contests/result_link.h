#pragma once
// The screen that shows a finished session's result.

#include <cstdint>

#include "toolkit/screen.h"

namespace vm {

Screen* resultScreenFor(int64_t sessionId);

}  // namespace vm
