#pragma once
// A full-width button with an icon and a text, which while busy shows a
// small ring in place of its icon, with an optional busy text.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/icon.h"
#include "toolkit/progress_ring.h"

namespace vm {

class BusyButton : public Gtk::Button {
 public:
  BusyButton(const std::string& text, const std::string& icon);

  void setContent(const std::string& text, const std::string& icon);
  // `busyText`: shown beside the ring; without it the ring stands alone.
  void setBusy(bool busy, std::optional<std::string> busyText = std::nullopt);
  bool busy() const { return busy_; }
  std::string text() const { return label_.get_text(); }
  const std::string& iconName() const { return icon_.name(); }

 private:
  bool busy_ = false;
  std::string text_;
  Gtk::Box content_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Icon icon_;
  ProgressRing ring_{18, 2.2};
  Gtk::Label label_;
};

}  // namespace vm
