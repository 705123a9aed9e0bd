#pragma once
// The service's app configuration, read once at start-up.

#include <optional>

#include "data/models/app_config.h"

namespace vm {

class AppConfigStore {
 public:
  static AppConfigStore& instance();

  const std::optional<AppConfigData>& config() const { return config_; }
  void setConfig(std::optional<AppConfigData> c) { config_ = std::move(c); }
  bool oneidEnabled() const { return config_ && config_->oneidEnabled(); }

 private:
  std::optional<AppConfigData> config_;
};

}  // namespace vm
