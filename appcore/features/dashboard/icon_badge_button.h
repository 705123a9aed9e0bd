#pragma once
// A square icon button of the dashboard header, with an optional red count
// badge over its top-right corner.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/icon.h"

namespace vm::dashboard {

class IconBadgeButton : public Gtk::Overlay {
 public:
  // `name` is what assistive technology reads for the icon-only button.
  IconBadgeButton(const std::string& icon, const std::string& name, std::function<void()> onPress);

  // No badge for 0; the digit for 1 to 9; "9+" beyond.
  void setCount(int64_t count);
  // The badge's text, or nothing when it is hidden.
  std::optional<std::string> badge() const;
  Gtk::Button& button() { return button_; }

 private:
  Gtk::Button button_;
  Icon icon_;
  Gtk::Label badge_;
};

}  // namespace vm::dashboard
