/*
 * Declares the bar's item data, one tab button per item with an animated pill, and the bar that
 * holds the buttons.
 */
#pragma once
// The home shell's bottom bar: five items side by side in equal widths.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/animation.h"
#include "toolkit/icon.h"

namespace vm::shell {

struct NavItem {
  std::string icon;
  std::string label;
};

class NavButton : public Gtk::Button {
 public:
  NavButton(const NavItem& item, bool selected);
  void setSelected(bool selected);
  bool selected() const { return selected_; }

 private:
  bool drawPill(const Cairo::RefPtr<Cairo::Context>& cr);
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Box pill_;
  Icon icon_;
  Gtk::Label label_;
  bool selected_;
  // Declared after pill_, so pill_ is already built when the controller is given it, since members
  // are initialised in declaration order.
  AnimationController fill_{pill_, 220};
};

class BottomNav : public Gtk::Box {
 public:
  BottomNav(std::vector<NavItem> items, int selected, std::function<void(int)> onSelect);
  void setSelected(int index);

 private:
  std::vector<NavButton*> buttons_;
};

}  // namespace vm::shell
