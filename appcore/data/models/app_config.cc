/*
 * Reads the service's start-up configuration: the version rules, the push and sign-in settings,
 * the support address and the realtime connection details.
 */
#include "data/models/app_config.h"

#include "data/models/reading.h"

namespace vm {

AppConfigData AppConfigData::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "configuration");
  AppConfigData c;
  // Without a version object, the version fields keep their member defaults. Inside it, a missing
  // min or latest falls back to "1.0.0", and a missing update_required falls back to false.
  if (const Json* version = read::object(root, "version")) {
    c.minVersion = read::text(*version, "min", "1.0.0");
    c.latestVersion = read::text(*version, "latest", "1.0.0");
    c.updateRequired = read::boolean(*version, "update_required", false);
    c.androidUrl = read::text(*version, "android_url");
    c.iosUrl = read::text(*version, "ios_url");
  }
  c.pushEnabled = read::boolean(root, "push_enabled", false);
  c.oneidUrl = read::text(root, "oneid_url");
  c.supportEmail = read::text(root, "support_email");
  if (const Json* locales = read::array(root, "locales")) {
    for (const auto& l : *locales) (void)textForm(l);
  }
  if (const Json* realtime = _object(root, "realtime")) (void)RealtimeConfig::fromJson(*realtime);
  return c;
}

// Takes the realtime object itself, not a wrapper around it, and reads each connection field by
// its snake_case key.
RealtimeConfig RealtimeConfig::fromJson(const Json& json) {
  RealtimeConfig r;
  r.key = read::text(json, "key");
  r.host = read::text(json, "host");
  r.port = _toInt(json, "port");
  r.scheme = read::text(json, "scheme");
  r.authEndpoint = read::text(json, "auth_endpoint");
  return r;
}

}  // namespace vm
