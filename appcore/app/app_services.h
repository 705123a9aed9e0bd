#pragma once
// What the program's screens are built with: the service and the program-wide
// stores and controllers. The route builders hand each screen the parts it uses.

#include "data/repositories/velmora_repository.h"

namespace vm {

class ApiClient;
class AppConfigStore;
class LocaleController;
class ThemeController;
class TokenStore;
class UrlOpener;

struct AppServices {
  VelmoraRepository& repository;
  ApiClient& client;
  TokenStore& tokens;
  AppConfigStore& config;
  ThemeController& theme;
  LocaleController& locale;
  UrlOpener& urls;

  // The program's own stores and controllers around `repository`.
  static AppServices installed(VelmoraRepository& repository);
};

}  // namespace vm
