/*
 * Builds the client's startup configuration from the demo options and the request's origin, and
 * serves it as JSON on the app config route. The version fields decide whether the client must
 * update or may update, and the page links and the realtime port all come from that same origin.
 */
#include <cstdlib>

#include "routes/routes.h"

namespace devserver {

namespace {

// Every address points back at the demo itself, on this machine.
Json configuration(const DemoOptions& o, const std::string& origin) {
  // The client in this tree is 1.0.0.
  std::string min = "1.0.0", latest = "1.0.0";
  // A required update outranks an optional one, so with both options set min and latest both
  // become 1.1.0.
  if (o.updateRequired) {
    min = "1.1.0";
    latest = "1.1.0";
  } else if (o.updateOptional) {
    latest = "1.0.1";
  }
  const auto colon = origin.rfind(':');
  const int port = colon == std::string::npos ? 80 : std::atoi(origin.c_str() + colon + 1);
  return Json{
      {"version",
       {{"min", min},
        {"latest", latest},
        {"update_required", o.updateRequired},
        {"android_url", origin + kDownloadPagePath},
        {"ios_url", nullptr}}},
      {"push_enabled", true},
      {"oneid_url", origin + kOneIdPagePath},
      {"support_email", "support@velmora.uz"},
      {"locales", {"uz", "ru", "en"}},
      {"realtime",
       {{"key", "velmora-demo"},
        {"host", "127.0.0.1"},
        {"port", port},
        {"scheme", "ws"},
        {"auth_endpoint", "/broadcasting/auth"}}},
  };
}

}  // namespace

void addAppConfigRoutes(Router& router, DemoState& state) {
  router.get(std::string(kApi) + "/app/config",
             [&state](const Request& req) { return Response::json(configuration(state.options, req.origin)); });
}

}  // namespace devserver
