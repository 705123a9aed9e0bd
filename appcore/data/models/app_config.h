#pragma once
// The service's app configuration.

#include <optional>
#include <string>

#include "data/api/json.h"

namespace vm {

struct AppConfigData {
  std::string minVersion = "1.0.0";
  std::string latestVersion = "1.0.0";
  bool updateRequired = false;
  std::optional<std::string> androidUrl;
  std::optional<std::string> iosUrl;
  bool pushEnabled = false;
  std::optional<std::string> oneidUrl;
  std::optional<std::string> supportEmail;

  bool oneidEnabled() const { return oneidUrl && !oneidUrl->empty(); }

  static AppConfigData fromJson(const Json& json);
};

// Checked when the configuration is read; nothing of it is kept.
struct RealtimeConfig {
  std::optional<std::string> key;
  std::optional<std::string> host;
  std::optional<int64_t> port;
  std::optional<std::string> scheme;
  std::optional<std::string> authEndpoint;

  static RealtimeConfig fromJson(const Json& json);
};

}  // namespace vm
