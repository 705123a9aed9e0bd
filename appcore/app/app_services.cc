/*
 * Bundles references to the process-wide client, token store, config store, theme and locale
 * controllers and URL opener, so that the route builders can pass them on to the screens.
 */
#include "app/app_services.h"

#include "app/app_config_store.h"
#include "app/locale_controller.h"
#include "app/theme/theme_controller.h"
#include "data/api/api_client.h"
#include "data/api/token_store.h"
#include "toolkit/url_opener.h"

namespace vm {

AppServices AppServices::installed() {
  return {ApiClient::instance(),
          TokenStore::instance(),
          AppConfigStore::instance(),
          ThemeController::instance(),
          LocaleController::instance(),
          UrlOpener::instance()};
}

}  // namespace vm
