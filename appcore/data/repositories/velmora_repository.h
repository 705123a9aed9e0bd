#pragma once
// What screens hold: one operation per service endpoint.

#include "async/task.h"
#include "data/models/app_config.h"

namespace vm {

class VelmoraRepository {
 public:
  virtual ~VelmoraRepository() = default;

  virtual Task<AppConfigData> appConfig() = 0;
};

}  // namespace vm
