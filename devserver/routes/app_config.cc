#include "routes/routes.h"

namespace devserver {

namespace {

Json configuration(const DemoOptions& o) {
  // The client in this tree is 1.0.0.
  std::string min = "1.0.0", latest = "1.0.0";
  if (o.updateRequired) {
    min = "1.1.0";
    latest = "1.1.0";
  } else if (o.updateOptional) {
    latest = "1.0.1";
  }
  return Json{
      {"version",
       {{"min", min},
        {"latest", latest},
        {"update_required", o.updateRequired},
        {"android_url", "https://velmora.uz/download/linux"},
        {"ios_url", nullptr}}},
      {"push_enabled", true},
      {"oneid_url", "https://id.egov.uz/oauth2/authorize?client_id=velmora"},
      {"support_email", "support@velmora.uz"},
      {"locales", {"uz", "ru", "en"}},
      {"realtime",
       {{"key", "velmora-demo"},
        {"host", "ws.velmora.uz"},
        {"port", 443},
        {"scheme", "wss"},
        {"auth_endpoint", "/broadcasting/auth"}}},
  };
}

}  // namespace

void addAppConfigRoutes(Router& router, DemoState& state) {
  router.get(std::string(kApi) + "/app/config",
             [&state](const Request&) { return Response::json(configuration(state.options)); });
}

}  // namespace devserver
