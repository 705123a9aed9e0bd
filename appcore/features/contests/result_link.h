#pragma once
// The screen that shows a finished session's result.

#include <cstdint>

#include "data/repositories/results_repository.h"
#include "toolkit/screen.h"

namespace vm {

Screen* resultScreenFor(ResultsRepository& repo, int64_t sessionId);

}  // namespace vm
