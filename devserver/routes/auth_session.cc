/*
 * Serves the signed-in user's own record and the logout route, both wrapped in signedInOnly.
 * Logout erases the request's bearer token from state.tokens and answers with a message.
 */
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

void addAuthSessionRoutes(Router& router, DemoState& state) {
  router.get(std::string(kApi) + "/auth/me",
             signedInOnly(state, [&state](const Request& req, int64_t id) {
               return Response::json({{"user", userJson(state.users.at(id), req.origin)}});
             }));
  router.post(std::string(kApi) + "/auth/logout", signedInOnly(state, [&state](const Request& req, int64_t) {
                state.tokens.erase(*req.bearer);
                return Response::json({{"message", "Tizimdan chiqdingiz."}});
              }));
}

}  // namespace devserver
