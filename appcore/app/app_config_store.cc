/*
 * Returns the single process-wide store, which is created on first use.
 */
#include "app/app_config_store.h"

namespace vm {

AppConfigStore& AppConfigStore::instance() {
  static AppConfigStore store;
  return store;
}

}  // namespace vm
