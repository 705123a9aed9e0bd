/*
 * The button's content box holds the icon, the ring and the label side by side, and only one of
 * icon and ring is visible at a time. text_ keeps the normal text so it can return when busy ends.
 */
#include "features/attendance/busy_button.h"

#include "toolkit/busy_state.h"
#include "toolkit/style.h"

namespace vm {

BusyButton::BusyButton(const std::string& text, const std::string& icon) : text_(text), icon_(icon, 20) {
  addClass(*this, "filled");
  set_halign(Gtk::ALIGN_FILL);
  content_.set_halign(Gtk::ALIGN_CENTER);
  content_.set_size_request(-1, 22);
  addClass(ring_, "follows-text");
  content_.pack_start(icon_, Gtk::PACK_SHRINK);
  content_.pack_start(ring_, Gtk::PACK_SHRINK);
  label_.set_text(text);
  // The accessible name follows the normal text, also while busy.
  get_accessible()->set_name(text);
  content_.pack_start(label_, Gtk::PACK_SHRINK);
  add(content_);
  content_.show_all();
  ring_.hide();
}

void BusyButton::setContent(const std::string& text, const std::string& icon) {
  text_ = text;
  icon_.set(icon);
  get_accessible()->set_name(text);
  // While busy the new text is only stored; setBusy(false) later puts text_ on the label.
  if (!busy_) label_.set_text(text);
}

void BusyButton::setBusy(bool busy, std::optional<std::string> busyText) {
  busy_ = busy;
  icon_.set_visible(!busy);
  ring_.set_visible(busy);
  if (busy)
    ring_.start();
  else
    ring_.stop();
  label_.set_text(busy ? busyText.value_or("") : text_);
  // Busy without busyText hides the label, leaving the ring alone.
  label_.set_visible(!busy || busyText.has_value());
  markBusy(*this, busy);
}

}  // namespace vm
