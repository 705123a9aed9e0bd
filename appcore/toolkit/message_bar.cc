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
  add(box_);
  box_.show_all();
  set_reveal_child(false);
  set_no_show_all(false);
}

void MessageBar::display(const std::string& text, unsigned durationMs) {
  label_.set_text(text);
  Gtk::Revealer::show();
  set_reveal_child(true);
  hide_.start(durationMs, [this] { dismiss(); });
}

void MessageBar::dismiss() {
  hide_.stop();
  set_reveal_child(false);
}

void showMessage(Gtk::Widget& from, const std::string& text) {
  if (auto* frame = AppFrame::of(from)) frame->messageBar().display(text);
}

}  // namespace vm
