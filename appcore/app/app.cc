/*
 * Builds the root widget. It hosts the frame and applies the language and the theme, then applies
 * each again whenever its controller signals a change. It installs the keys, the shortcuts list
 * and the desktop actions, then gives the navigator the route table and opens "/". The theme goes
 * in either at once or after the first frame, and styled_ records whether it is already in.
 */
#include "app/app.h"

#include "app/keys.h"
#include "app/locale_controller.h"
#include "app/routes.h"
#include "app/theme/app_theme.h"
#include "app/theme/theme_controller.h"
#include "features/shell/shortcuts_dialog.h"
#include "toolkit/after_frame.h"

namespace vm {

VelmoraApp::VelmoraApp(VelmoraRepository& repository, Styling styling) : repository_(repository) {
  set_visible_window(false);
  add(frame_);
  frame_.show();
  applyLocale();
  if (styling == Styling::now)
    applyTheme();
  else
    styleAfterFirstFrame();
  // Theme and language apply in place: the navigation stack stays as it is.
  themeConn_ = ThemeController::instance().signalChanged().connect([this] { applyTheme(); });
  localeConn_ = LocaleController::instance().signalChanged().connect([this] { applyLocale(); });
  installKeys(frame_);
  installShortcutsList(frame_);
  desktopActions_ = std::make_unique<DesktopActions>(frame_);
  frame_.navigator().setRoutes(appRoutes(repository_, services_));
  frame_.navigator().pushNamed("/");
}

VelmoraApp::~VelmoraApp() {
  themeConn_.disconnect();
  localeConn_.disconnect();
}

void VelmoraApp::applyTheme() {
  styled_ = true;
  vm::applyTheme(ThemeController::instance().isDark());
}

void VelmoraApp::styleAfterFirstFrame() {
  afterNextFrame(*this, [this] {
    // This is skipped when a change signal has already styled the program before the frame came.
    if (!styled_) applyTheme();
  });
}

void VelmoraApp::applyLocale() {
  applyToolkitLocale(LocaleController::instance().locale());
  queue_resize();
}

}  // namespace vm
