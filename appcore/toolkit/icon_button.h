#pragma once
// A round button that shows only an icon. What it does cannot be read from a
// glyph, so it takes the short Uzbek name assistive technology reads (also
// its tooltip) in its constructor. It may carry a small badge (a count) over
// its top-right corner.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/icon.h"

namespace vm {

class IconButton : public Gtk::Button {
 public:
  IconButton(const std::string& icon, const std::string& accessibleName, std::function<void()> onPress = {},
             double size = 24, std::optional<Argb> color = std::nullopt);

  // A new glyph and name together, for toggles whose meaning flips.
  void set(const std::string& icon, const std::string& accessibleName);
  Icon& icon() { return icon_; }
  const std::string& accessibleName() const { return name_; }

  // The button as a square of `side` pixels with room for a badge over its
  // corner: the widget to pack in place of the button. Made once.
  Gtk::Widget& withBadge(int side);
  // The badge's text; nothing hides it.
  void setBadge(const std::optional<std::string>& text);
  // The badge's text, or nothing when it is hidden.
  std::optional<std::string> badge() const;

 private:
  Icon icon_;
  std::string name_;
  // With a badge: the overlay holding the button and the badge over it.
  Gtk::Overlay* badgeFrame_ = nullptr;
  Gtk::Label* badge_ = nullptr;
};

}  // namespace vm
