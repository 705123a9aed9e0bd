#pragma once
// The chosen language: "uz", "ru" or "en", kept under "vm_locale".

#include <sigc++/sigc++.h>

#include <string>
#include <utility>
#include <vector>

namespace vm {

class PreferenceStore;

class LocaleController {
 public:
  static LocaleController& instance();
  explicit LocaleController(PreferenceStore& prefs);

  const std::string& locale() const { return locale_; }
  // Code and the language's own name, in display order.
  static const std::vector<std::pair<std::string, std::string>>& supported();
  static bool isSupported(const std::string& code);

  void load();
  void set(const std::string& code);
  sigc::signal<void()>& signalChanged() { return changed_; }

  static constexpr const char* kKey = "vm_locale";

 private:
  PreferenceStore& prefs_;
  std::string locale_ = "uz";
  sigc::signal<void()> changed_;
};

// Switches GTK's own stock texts and formats to the language, where the
// system has that locale. Returns whether a system locale was found.
bool applyToolkitLocale(const std::string& code);

}  // namespace vm
