#pragma once
// Each feature registers its endpoints from a file of its own in this folder.

#include "demo_state.h"
#include "router.h"

namespace devserver {

constexpr const char* kApi = "/api/v1";

// The demo user's picture, under kApi.
constexpr const char* kAvatarPath = "/demo/avatar.png";

void addAppConfigRoutes(Router& router, DemoState& state);
void addAuthSessionRoutes(Router& router, DemoState& state);
void addDemoAvatarRoutes(Router& router, DemoState& state);
void addSignInRoutes(Router& router, DemoState& state);
void addCvProfileRoutes(Router& router, DemoState& state);

inline void addAllRoutes(Router& router, DemoState& state) {
  addAppConfigRoutes(router, state);
  addAuthSessionRoutes(router, state);
  addDemoAvatarRoutes(router, state);
  addSignInRoutes(router, state);
  addCvProfileRoutes(router, state);
}

}  // namespace devserver
