#pragma once
// The centred notice that empty and failed views share: a tinted circle with
// an icon, a title and an optional line of explanation; views add below it.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

class NoticeView : public Gtk::Box {
 public:
  NoticeView(const std::string& icon, Argb color, const std::string& title,
             std::optional<std::string> text = std::nullopt);

 protected:
  // The column the notice stands in, to add actions under it.
  Gtk::Box& column() { return column_; }

 private:
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL};
};

}  // namespace vm
