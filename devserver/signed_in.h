#pragma once
// Who is making a request: the user of the bearer token the demo issued.

#include <cstdint>
#include <functional>
#include <optional>

#include "demo_state.h"
#include "router.h"

namespace devserver {

// The user whose token the request carries; nullopt without a live token.
std::optional<int64_t> signedInUser(const Request& req, const DemoState& state);

// What a request without a live token gets: 401.
Response notSignedIn();

// A handler only signed-in requests reach; the rest get notSignedIn().
Handler signedInOnly(const DemoState& state, std::function<Response(const Request&, int64_t userId)> handler);

}  // namespace devserver
