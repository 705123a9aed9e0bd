/*
 * Resolves a request's bearer token to a user id through the DemoState token table, and wraps
 * handlers so that only requests with a known token reach them while the rest get 401. The wrapper
 * captures the state by reference, so that state must outlive the handler.
 */
#include "signed_in.h"

namespace devserver {

std::optional<int64_t> signedInUser(const Request& req, const DemoState& state) {
  if (!req.bearer) return std::nullopt;
  auto it = state.tokens.find(*req.bearer);
  if (it == state.tokens.end()) return std::nullopt;
  return it->second;
}

Response notSignedIn() { return Response::error(401, "Avtorizatsiya talab qilinadi."); }

Handler signedInOnly(const DemoState& state, std::function<Response(const Request&, int64_t userId)> handler) {
  return [&state, handler = std::move(handler)](const Request& req) {
    auto user = signedInUser(req, state);
    if (!user) return notSignedIn();
    return handler(req, *user);
  };
}

}  // namespace devserver
