#include "toolkit/app_button.h"

#include "toolkit/busy_state.h"
#include "toolkit/style.h"

namespace vm {

namespace {
bool isLarge(AppButton::Kind k) { return k == AppButton::Kind::filled || k == AppButton::Kind::outlined; }
}  // namespace

const char* buttonClass(AppButton::Kind kind) {
  switch (kind) {
    case AppButton::Kind::filled: return "filled";
    case AppButton::Kind::outlined: return "outlined";
    case AppButton::Kind::text: return "text";
    case AppButton::Kind::tonal: return "tonal";
  }
  return "text";
}

AppButton::AppButton(Kind kind, const std::string& label, const std::string& icon, std::function<void()> onPress)
    : kind_(kind), ring_(isLarge(kind) ? 22 : 18, isLarge(kind) ? 2.5 : 2.2) {
  addClass(*this, buttonClass(kind));
  set_relief(Gtk::RELIEF_NORMAL);
  if (isLarge(kind)) {
    set_halign(Gtk::ALIGN_FILL);
  } else {
    set_halign(Gtk::ALIGN_CENTER);
  }
  set_valign(Gtk::ALIGN_CENTER);

  // Stops the press before any other handler sees it; connected first, so it runs first.
  signal_clicked().connect([this] {
    if (busy_) g_signal_stop_emission_by_name(gobj(), "clicked");
  });
  if (onPress) signal_clicked().connect(std::move(onPress));

  content_.set_halign(Gtk::ALIGN_CENTER);
  content_.set_valign(Gtk::ALIGN_CENTER);
  content_.set_size_request(-1, isLarge(kind) ? 22 : 18);  // room for the ring
  if (!icon.empty()) content_.pack_start(*Gtk::manage(new Icon(icon, 18)), Gtk::PACK_SHRINK);
  label_.set_text(label);
  label_.set_ellipsize(Pango::ELLIPSIZE_END);
  content_.pack_start(label_, Gtk::PACK_SHRINK);

  // The ring takes the button's text colour, not the stylesheet's spinner colour.
  addClass(ring_, "follows-text");
  // The content stays in place, only unseen, while the ring shows over it:
  // the button keeps its size and its label.
  overlay_.add(content_);
  overlay_.add_overlay(ring_);
  overlay_.set_overlay_pass_through(ring_, true);
  add(overlay_);
  overlay_.show_all();
  ring_.hide();
}

void AppButton::setText(const std::string& label) { label_.set_text(label); }

void AppButton::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  markBusy(*this, busy);
  content_.set_opacity(busy ? 0 : 1);
  ring_.set_visible(busy);
  if (busy)
    ring_.start();
  else
    ring_.stop();
}

}  // namespace vm
