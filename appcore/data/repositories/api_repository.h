#pragma once

#include "data/api/api_client.h"
#include "data/repositories/velmora_repository.h"

namespace vm {

class ApiRepository : public VelmoraRepository {
 public:
  explicit ApiRepository(ApiClient& client) : client_(client) {}

  Task<AppConfigData> appConfig() override;

 protected:
  ApiClient& client_;
};

}  // namespace vm
