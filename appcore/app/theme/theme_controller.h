#pragma once
// Light, dark, or follow the desktop's preference. Not stored.

#include <sigc++/sigc++.h>

#include "toolkit/theme_tokens.h"

namespace vm {

enum class ThemeMode { system, light, dark };

class ThemeController {
 public:
  static ThemeController& instance();

  ThemeMode mode() const { return mode_; }
  // Listeners hear of real changes only.
  void set(ThemeMode mode);
  sigc::signal<void()>& signalChanged() { return changed_; }
  // After a change, once the new theme's stylesheet is in place (applyTheme):
  // for widgets whose own rules are worked out from the theme.
  sigc::signal<void()>& signalApplied() { return themeApplied(); }

  // Whether the desktop prefers dark, and whether the effective theme is dark.
  bool systemPrefersDark() const { return systemDark_; }
  bool isDark() const;
  // Called when the desktop's preference is (re)read.
  void setSystemPrefersDark(bool dark);
  // Starts watching the desktop's preference (portal, then GTK settings).
  void watchSystem();
  // Whether the desktop portal has answered with a preference, which then
  // outranks GTK's settings.
  bool portalDecides() const { return portalScheme_ == 1 || portalScheme_ == 2; }

  // Sets GTK's gtk-application-prefer-dark-theme for the program's own theme
  // without taking that write for a desktop preference.
  void setToolkitPreferDark(bool dark);

 private:
  ThemeController() = default;
  friend struct SystemWatch;
  // Combines what the portal and GTK's settings say.
  void update();

  ThemeMode mode_ = ThemeMode::system;
  bool systemDark_ = false;
  bool watching_ = false;
  sigc::signal<void()> changed_;

  int portalScheme_ = -1;           // 0 none, 1 prefer dark, 2 prefer light; -1 not known
  bool toolkitPreferDark_ = false;  // gtk-application-prefer-dark-theme, as the desktop set it
  bool themeNameDark_ = false;      // gtk-theme-name ends in "-dark"
  bool writingToolkit_ = false;
};

}  // namespace vm
