/*
 * A bottom-centred revealer holding a wrapped label and an optional text button. display() sets
 * text and action, shows the bar and starts the hide timer; dismiss() stops the timer, hides the
 * bar and forgets the action. While an action is offered the bar stops passing presses through its
 * overlay, so the button can be pressed.
 */
#include "toolkit/message_bar.h"

#include "toolkit/app_frame.h"
#include "toolkit/style.h"

namespace vm {

MessageBar::MessageBar() {
  set_transition_type(Gtk::REVEALER_TRANSITION_TYPE_CROSSFADE);
  set_transition_duration(180);
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_END);
  set_margin_bottom(24);
  set_margin_start(16);
  set_margin_end(16);
  addClass(box_, "vm-message-bar");
  box_.set_size_request(344, 48);
  label_.set_line_wrap(true);
  label_.set_max_width_chars(70);
  label_.set_xalign(0);
  label_.set_valign(Gtk::ALIGN_CENTER);
  box_.pack_start(label_, Gtk::PACK_EXPAND_WIDGET);
  addClass(actionButton_, "text");
  actionButton_.set_relief(Gtk::RELIEF_NONE);
  actionButton_.set_valign(Gtk::ALIGN_CENTER);
  actionButton_.set_margin_start(12);
  actionButton_.signal_clicked().connect([this] {
    // Copied first because dismiss() resets action_; the action then runs with the bar already
    // hidden, and may call display() again.
    auto action = action_;
    dismiss();
    if (action && action->onPress) action->onPress();
  });
  box_.pack_start(actionButton_, Gtk::PACK_SHRINK);
  add(box_);
  box_.show_all();
  // show_all() shows every child, so the button is hidden again until an action comes.
  actionButton_.hide();
  set_reveal_child(false);
  // Shown with its first message: an empty bar would still be measured, and
  // its label would wait for the fonts before the first frame.
  set_no_show_all(true);
}

void MessageBar::display(const std::string& text, unsigned durationMs) { display(text, std::nullopt, durationMs); }

void MessageBar::display(const std::string& text, std::optional<MessageAction> action, unsigned durationMs) {
  label_.set_text(text);
  action_ = std::move(action);
  if (action_) {
    actionButton_.set_label(action_->label);
    actionButton_.show();
  } else {
    actionButton_.hide();
  }
  setTakesInput(action_.has_value());
  // Needed because no-show-all keeps show_all() from the parent away from the bar.
  Gtk::Revealer::show();
  set_reveal_child(true);
  // When durationMs has passed, the timer dismisses the bar.
  hide_.start(durationMs, [this] { dismiss(); });
}

void MessageBar::dismiss() {
  hide_.stop();
  set_reveal_child(false);
  action_.reset();
  setTakesInput(false);
}

// The bar lets presses through to the page, except while it offers an action.
void MessageBar::setTakesInput(bool takes) {
  // Outside an overlay this does nothing.
  if (auto* overlay = dynamic_cast<Gtk::Overlay*>(get_parent())) overlay->set_overlay_pass_through(*this, !takes);
}

void showMessage(Gtk::Widget& from, const std::string& text) {
  // With no frame above `from`, the message is dropped.
  if (auto* frame = AppFrame::of(from)) frame->messageBar().display(text);
}

void showMessage(Gtk::Widget& from, const std::string& text, MessageAction action) {
  if (auto* frame = AppFrame::of(from)) frame->messageBar().display(text, std::move(action));
}

}  // namespace vm
