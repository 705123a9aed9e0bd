#pragma once
// A round button that shows only an icon. What it does cannot be read from a
// glyph, so it takes the short Uzbek name assistive technology reads (also
// its tooltip) in its constructor.

#include <gtkmm.h>

#include <functional>
#include <string>

#include "toolkit/icon.h"

namespace vm {

class IconButton : public Gtk::Button {
 public:
  IconButton(const std::string& icon, const std::string& accessibleName, std::function<void()> onPress = {},
             double size = 24);

  // A new glyph and name together, for toggles whose meaning flips.
  void set(const std::string& icon, const std::string& accessibleName);
  Icon& icon() { return icon_; }
  const std::string& accessibleName() const { return name_; }

 private:
  Icon icon_;
  std::string name_;
};

}  // namespace vm
