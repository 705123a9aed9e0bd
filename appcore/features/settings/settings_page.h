#pragma once
// Theme and language, the notification switches, the security links, the
// support address and account deletion.

#include <sigc++/sigc++.h>

#include <string>
#include <vector>

#include "app/app_services.h"
#include "data/repositories/account_repository.h"
#include "toolkit/icon.h"
#include "toolkit/ink_box.h"
#include "toolkit/progress_ring.h"
#include "toolkit/screen.h"

namespace vm {

class SettingsPage : public Screen {
 public:
  SettingsPage(AccountRepository& repo, const AppServices& services);
  ~SettingsPage() override;

  bool pushOn() const { return _push; }
  bool emailOn() const { return _email; }
  bool busy() const { return _busy; }

  // "web-" and the milliseconds since 1970 of `msSinceEpoch`: this device's push token.
  static std::string deviceToken(int64_t msSinceEpoch);

 protected:
  void setUp() override;

 private:
  // An option of a choice card: leading icon, label and the selection mark.
  struct ThemeOption {
    InkBox* row = nullptr;
    Icon* lead = nullptr;
    Icon* mark = nullptr;
  };

  Gtk::Widget* themeCard();
  Gtk::Widget* notificationCard();
  Gtk::Widget* securityCard();
  Gtk::Widget* languageCard();
  ThemeOption option(const std::string& icon, const std::string& label, std::function<void()> onPress);
  static void setMarked(ThemeOption& option, bool marked);
  void markTheme();
  void markLanguage();
  void showPush();
  void open(const std::string& route);

  Task<void> _togglePush(bool on);
  Task<void> _confirmDeleteAccount();

  AccountRepository* _repo;
  AppServices services_;
  bool _push = false;
  bool _email = false;
  bool _busy = false;
  bool syncing_ = false;  // the switch is being set from code

  std::vector<ThemeOption> themeOptions_;
  std::vector<ThemeOption> languageOptions_;
  Gtk::Switch pushSwitch_;
  Gtk::Switch emailSwitch_;
  Icon pushIcon_{"notifications_active_outlined", 22, Argb(0xFF1D4ED8)};
  ProgressRing pushRing_{18, 2};
  sigc::connection themeConn_;
  sigc::connection localeConn_;
};

}  // namespace vm
