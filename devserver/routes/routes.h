#pragma once
// Each feature registers its endpoints from a file of its own in this folder.

#include <glib.h>

#include <string>

#include "demo_state.h"
#include "router.h"

namespace devserver {

constexpr const char* kApi = "/api/v1";

// A message without the white space around it.
inline std::string trimmed(const std::string& s) {
  gchar* copy = g_strdup(s.c_str());
  std::string out(g_strstrip(copy));
  g_free(copy);
  return out;
}

// The demo user's picture, under kApi.
constexpr const char* kAvatarPath = "/demo/avatar.png";

// Pages in place of outside sites, at the service's origin.
constexpr const char* kOneIdPagePath = "/demo/oneid";
constexpr const char* kDownloadPagePath = "/demo/download";
constexpr const char* kVerifyPagePath = "/demo/verify";

// A certificate record as sent to `origin`: its check address made absolute there.
Json certificateForOrigin(Json record, const std::string& origin);

void addAccountRoutes(Router& router, DemoState& state);
void addAppConfigRoutes(Router& router, DemoState& state);
void addAuthSessionRoutes(Router& router, DemoState& state);
void addContestRoutes(Router& router, DemoState& state);
void addDemoAvatarRoutes(Router& router, DemoState& state);
void addDemoPageRoutes(Router& router, DemoState& state);
void addRecordRoutes(Router& router, DemoState& state);
void addSignInRoutes(Router& router, DemoState& state);
void addResultsRoutes(Router& router, DemoState& state);
void addDashboardRoutes(Router& router, DemoState& state);
void addAttendanceRoutes(Router& router, DemoState& state);
void addNotificationRoutes(Router& router, DemoState& state);
void addSupportRoutes(Router& router, DemoState& state);
void addAiChatRoutes(Router& router, DemoState& state);
void addCvProfileRoutes(Router& router, DemoState& state);

inline void addAllRoutes(Router& router, DemoState& state) {
  addAccountRoutes(router, state);
  addAppConfigRoutes(router, state);
  addAuthSessionRoutes(router, state);
  addContestRoutes(router, state);
  addDemoAvatarRoutes(router, state);
  addDemoPageRoutes(router, state);
  addRecordRoutes(router, state);
  addSignInRoutes(router, state);
  addResultsRoutes(router, state);
  addDashboardRoutes(router, state);
  addAttendanceRoutes(router, state);
  addNotificationRoutes(router, state);
  addSupportRoutes(router, state);
  addAiChatRoutes(router, state);
  addCvProfileRoutes(router, state);
}

}  // namespace devserver
