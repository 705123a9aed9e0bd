#pragma once
// The screen a result tile opens for one finished session.

#include <cstdint>

#include "toolkit/screen.h"

namespace vm {

Screen* resultDetailScreen(int64_t sessionId);

}  // namespace vm
