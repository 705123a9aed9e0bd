#pragma once
// The home shell's bottom bar: five items side by side in equal widths.

#include <gtkmm.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/animation.h"
#include "toolkit/icon.h"

namespace vm {

struct _NavItem {
  std::string icon;
  std::string label;
};

class _NavButton : public Gtk::Button {
 public:
  _NavButton(const _NavItem& item, bool selected);
  void setSelected(bool selected);
  bool selected() const { return selected_; }

 private:
  bool drawPill(const Cairo::RefPtr<Cairo::Context>& cr);
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Box pill_;
  Icon icon_;
  Gtk::Label label_;
  bool selected_;
  AnimationController fill_{pill_, 220};
};

class _BottomNav : public Gtk::Box {
 public:
  _BottomNav(std::vector<_NavItem> items, int selected, std::function<void(int)> onSelect);
  void setSelected(int index);

 private:
  std::vector<_NavButton*> buttons_;
};

}  // namespace vm
