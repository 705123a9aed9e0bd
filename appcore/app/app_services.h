#pragma once
// The program-wide stores and controllers that screens use besides the
// service's repositories. The route builders hand them to the screens.

namespace vm {

class ApiClient;
class AppConfigStore;
class LocaleController;
class ThemeController;
class TokenStore;
class UrlOpener;

struct AppServices {
  ApiClient& client;
  TokenStore& tokens;
  AppConfigStore& config;
  ThemeController& theme;
  LocaleController& locale;
  UrlOpener& urls;

  // The program's own.
  static AppServices installed();
};

}  // namespace vm
