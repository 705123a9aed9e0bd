/*
 * Keeps the chosen language code, limited to the supported table, stores it in the preferences and
 * signals listeners when it changes. load() takes a stored code only if it is still supported;
 * otherwise the default "uz" stays. applyToolkitLocale maps a code onto system locale names.
 */
#include "app/locale_controller.h"

#include <glib.h>

#include <clocale>

#include "data/api/preference_store.h"
#include "toolkit/stock_texts.h"

namespace vm {

LocaleController& LocaleController::instance() {
  static LocaleController c(PreferenceStore::instance());
  return c;
}

LocaleController::LocaleController(PreferenceStore& prefs) : prefs_(prefs) {}

const std::vector<std::pair<std::string, std::string>>& LocaleController::supported() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"uz", "O'zbekcha"}, {"ru", "Русский"}, {"en", "English"}};
  return table;
}

bool LocaleController::isSupported(const std::string& code) {
  for (const auto& [c, name] : supported())
    if (c == code) return true;
  return false;
}

void LocaleController::load() {
  auto stored = prefs_.getString(kKey);
  if (stored && isSupported(*stored)) locale_ = *stored;
}

void LocaleController::set(const std::string& code) {
  if (!isSupported(code)) return;
  // Unknown codes are ignored. A known code is written to the preferences even when it is
  // unchanged, but the signal fires only on a real change.
  bool changed = code != locale_;
  locale_ = code;
  if (changed) changed_.emit();
  prefs_.setString(kKey, code);
}

bool applyToolkitLocale(const std::string& code) {
  static const char* uz[] = {"uz_UZ.UTF-8", "uz_UZ.utf8", "uz_UZ", nullptr};
  static const char* ru[] = {"ru_RU.UTF-8", "ru_RU.utf8", "ru_RU", nullptr};
  static const char* en[] = {"en_US.UTF-8", "en_US.utf8", "en_GB.UTF-8", "C.UTF-8", nullptr};
  // Any code other than "ru" or "en" uses the Uzbek names.
  const char** names = code == "ru" ? ru : code == "en" ? en : uz;
  setStockLanguage(code);
  // LANGUAGE first: setting the locale afterwards makes gettext drop its cached texts.
  g_setenv("LANGUAGE", code.c_str(), TRUE);
  // Messages and dates only: numbers keep the C locale's decimal point, which
  // JSON and stylesheets expect.
  for (const char** n = names; *n; ++n) {
    // Each name is tried in order until the system accepts one, and LC_TIME then takes the same
    // name. If none is accepted, both categories are left as they were.
    if (std::setlocale(LC_MESSAGES, *n)) {
      std::setlocale(LC_TIME, *n);
      return true;
    }
  }
  return false;
}

}  // namespace vm
