#pragma once
// The root: the theme and language, and the frame with its route table,
// whose screens are built with the repository and the app services; opened on "/".

#include <gtkmm.h>

#include <memory>

#include "app/desktop_actions.h"
#include "app/app_services.h"
#include "app/link_route.h"
#include "data/repositories/velmora_repository.h"
#include "toolkit/app_frame.h"

namespace vm {

class VelmoraApp : public Gtk::EventBox {
 public:
  explicit VelmoraApp(VelmoraRepository& repository);
  ~VelmoraApp() override;

  static constexpr const char* kTitle = "Velmora";
  AppFrame& frame() { return frame_; }
  // A link given to the program from outside.
  void openLink(std::string_view uri) { links_.open(uri); }

 private:
  void applyTheme();
  void applyLocale();

  VelmoraRepository& repository_;
  AppServices services_ = AppServices::installed();
  AppFrame frame_;
  std::unique_ptr<DesktopActions> desktopActions_;
  LinkRoute links_{frame_};
  sigc::connection themeConn_, localeConn_;
};

}  // namespace vm
