#pragma once
// Every shared view and toolkit widget on one page, in each of its states:
// for looking the design over in light and dark.

#include <optional>
#include <string>

#include "async/task.h"
#include "app/theme/theme_controller.h"
#include "toolkit/screen.h"

namespace vm {

class GalleryPage : public Screen {
 public:
  // `photoUrl`: a picture for the avatars that show one.
  explicit GalleryPage(ThemeController& theme, std::optional<std::string> photoUrl = std::nullopt);

 private:
  Gtk::Widget* cardsSection();
  Gtk::Widget* headersSection();
  Gtk::Widget* pillsSection();
  Gtk::Widget* buttonsSection();
  Gtk::Widget* fieldsSection();
  Gtk::Widget* avatarsSection();
  Gtk::Widget* gradientSection();
  Gtk::Widget* asyncSection();
  Gtk::Widget* noticesSection();
  Gtk::Widget* refreshSection();

  std::optional<std::string> photoUrl_;
  TaskSource<std::string> neverDone_;  // keeps one AsyncView loading for good
};

}  // namespace vm
