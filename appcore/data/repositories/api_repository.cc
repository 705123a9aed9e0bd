#include "data/repositories/api_repository.h"

namespace vm {

Task<AppConfigData> ApiRepository::appConfig() {
  Json answer = co_await client_.getJson("/app/config");
  co_return AppConfigData::fromJson(answer);
}

}  // namespace vm
