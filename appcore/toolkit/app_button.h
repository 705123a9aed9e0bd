#pragma once
// The program's buttons: filled, outlined, text and tonal, with an optional
// leading icon and a busy state. Filled and outlined take the full width they
// are given and the stylesheet's 54 px height.

#include <gtkmm.h>

#include <functional>
#include <string>

#include "toolkit/icon.h"
#include "toolkit/progress_ring.h"

namespace vm {

class AppButton : public Gtk::Button {
 public:
  enum class Kind { filled, outlined, text, tonal };

  AppButton(Kind kind, const std::string& label, const std::string& icon = "",
            std::function<void()> onPress = {});

  Kind kind() const { return kind_; }
  void setText(const std::string& label);
  std::string text() const { return label_.get_text(); }
  // Busy: a small ring replaces the content, the size stays; the button takes
  // no presses (it is insensitive) and readers hear it busy. Focus it had
  // comes back to it when it is done, unless the user went elsewhere.
  void setBusy(bool busy);
  bool busy() const { return busy_; }

 private:
  Kind kind_;
  bool busy_ = false;
  Gtk::Overlay overlay_;
  Gtk::Box content_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Label label_;
  ProgressRing ring_;
};

// CSS class of a kind, as the stylesheet names it.
const char* buttonClass(AppButton::Kind kind);

}  // namespace vm
