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
  // When the stylesheet goes in. The program's start waits for nothing it
  // does not draw: its first frame (the splash's background) is drawn by code,
  // so the stylesheet is parsed just after it.
  enum class Styling { now, afterFirstFrame };
  explicit VelmoraApp(VelmoraRepository& repository, Styling styling = Styling::now);
  ~VelmoraApp() override;

  static constexpr const char* kTitle = "Velmora";
  AppFrame& frame() { return frame_; }
  // A link given to the program from outside.
  void openLink(std::string_view uri) { links_.open(uri); }

 private:
  void applyTheme();
  void applyLocale();
  void styleAfterFirstFrame();

  VelmoraRepository& repository_;
  AppServices services_ = AppServices::installed();
  AppFrame frame_;
  std::unique_ptr<DesktopActions> desktopActions_;
  LinkRoute links_{frame_};
  sigc::connection themeConn_, localeConn_;
  bool styled_ = false;
};

}  // namespace vm
