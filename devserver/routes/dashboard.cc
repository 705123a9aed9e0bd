// The dashboard: the user's standing, figures, activity, contests and results.

#include "dashboard_feed.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

void addDashboardRoutes(Router& router, DemoState& state) {
  // Collects the whole dashboard in one answer from the feed helpers, with camelCase keys unlike
  // the snake_case used by the other routes, and the certificates also receive the request origin.
  router.get(std::string(kApi) + "/dashboard", signedInOnly(state, [&state](const Request& req, int64_t id) {
               const DemoUser& user = state.users.at(id);
               return Response::json({
                   {"profileStatus", user.profileStatus},
                   {"stats", dashboardStats(state, id)},
                   {"upcomingContests", upcomingContests(state, id)},
                   {"recentSessions", recentSessions(state, id)},
                   {"activity", testActivity(state, id)},
                   {"certificates", userCertificates(state, id, req.origin)},
                   {"profileRejectionReason", user.profileRejectionReason.empty()
                                                  ? Json(nullptr)
                                                  : Json(user.profileRejectionReason)},
               });
             }));
}

}  // namespace devserver
