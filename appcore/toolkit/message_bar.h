#pragma once
// The floating message bar: one short text at a time, for 4 seconds.

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/timer.h"

namespace vm {

// A text button at the bar's end; pressing it runs the action and hides the bar.
struct MessageAction {
  std::string label;
  std::function<void()> onPress;
};

class MessageBar : public Gtk::Revealer {
 public:
  MessageBar();

  void display(const std::string& text, unsigned durationMs = 4000);
  void display(const std::string& text, std::optional<MessageAction> action, unsigned durationMs = 4000);
  void dismiss();
  // The text on show now, or "" when hidden.
  std::string currentText() const { return get_reveal_child() ? std::string(label_.get_text()) : std::string(); }
  // The action's button while one is on show, else nullptr.
  Gtk::Button* actionButton() { return get_reveal_child() && action_ ? &actionButton_ : nullptr; }

 private:
  void setTakesInput(bool takes);

  Gtk::Box box_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Label label_;
  Gtk::Button actionButton_;
  std::optional<MessageAction> action_;
  OneShotTimer hide_;
};

// Shows a message on the bar of the frame that holds `from`.
void showMessage(Gtk::Widget& from, const std::string& text);
void showMessage(Gtk::Widget& from, const std::string& text, MessageAction action);

}  // namespace vm
