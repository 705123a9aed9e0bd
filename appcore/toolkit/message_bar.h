#pragma once
// The floating message bar: one short text at a time, for 4 seconds.

#include <gtkmm.h>

#include <string>

#include "toolkit/timer.h"

namespace vm {

class MessageBar : public Gtk::Revealer {
 public:
  MessageBar();

  void display(const std::string& text, unsigned durationMs = 4000);
  void dismiss();
  // The text on show now, or "" when hidden.
  std::string currentText() const { return get_reveal_child() ? std::string(label_.get_text()) : std::string(); }

 private:
  Gtk::Box box_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Label label_;
  OneShotTimer hide_;
};

// Shows a message on the bar of the frame that holds `from`.
void showMessage(Gtk::Widget& from, const std::string& text);

}  // namespace vm
