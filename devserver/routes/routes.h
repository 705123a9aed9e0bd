#pragma once
// Each feature registers its endpoints from a file of its own in this folder.

#include "demo_state.h"
#include "router.h"

namespace devserver {

constexpr const char* kApi = "/api/v1";

void addAppConfigRoutes(Router& router, DemoState& state);

inline void addAllRoutes(Router& router, DemoState& state) { addAppConfigRoutes(router, state); }

}  // namespace devserver
