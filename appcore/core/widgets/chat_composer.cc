/*
 * Builds the composer. A TextView sits in a scroller under an overlaid hint, inside the field box,
 * and next to it is a send button whose content overlays a progress ring on the icon. Sending goes
 * through onSend_, from a button click or from Enter in onKey. fitHeight bounds the scroller
 * between one line and kMaxLines lines, and runs again whenever the view's style changes.
 */
#include "core/widgets/chat_composer.h"

#include <algorithm>

#include "core/widgets/chat_bubble.h"
#include "toolkit/busy_state.h"
#include "toolkit/style.h"

namespace vm {

ChatComposer::ChatComposer(const std::string& hint, BusyLook busyLook, std::function<void()> onSend)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10), onSend_(std::move(onSend)), busyLook_(busyLook) {
  set_margin_start(16);
  set_margin_end(16);
  set_margin_top(8);
  set_margin_bottom(16);

  view_.set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  view_.set_accepts_tab(false);
  view_.set_top_margin(10);
  view_.set_bottom_margin(10);
  view_.get_accessible()->set_name(hint);
  // The handler is connected before the default one (false), so Enter is caught before the
  // TextView inserts a newline.
  view_.signal_key_press_event().connect(sigc::mem_fun(*this, &ChatComposer::onKey), false);
  // The hint shows only while the buffer is empty.
  view_.get_buffer()->signal_changed().connect([this] { updateHint(); });
  view_.signal_style_updated().connect([this] { fitHeight(); });
  scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller_.add(view_);

  hint_.set_text(hint);
  addClass(hint_, "vm-chat-hint");
  hint_.set_halign(Gtk::ALIGN_START);
  hint_.set_valign(Gtk::ALIGN_CENTER);
  overlay_.add(scroller_);
  overlay_.add_overlay(hint_);
  // Pass-through lets clicks on the hint reach the text view underneath.
  overlay_.set_overlay_pass_through(hint_, true);
  addClass(field_, "vm-chat-field");
  field_.pack_start(overlay_, Gtk::PACK_EXPAND_WIDGET);
  field_.set_valign(Gtk::ALIGN_END);
  pack_start(field_, Gtk::PACK_EXPAND_WIDGET);

  addClass(send_, "vm-chat-send");
  send_.set_relief(Gtk::RELIEF_NONE);
  send_.set_valign(Gtk::ALIGN_END);
  send_.get_accessible()->set_name("Yuborish");
  send_.set_tooltip_text("Yuborish");
  sendContent_.add(sendIcon_);
  sendContent_.add_overlay(ring_);
  sendContent_.set_overlay_pass_through(ring_, true);
  addClass(ring_, "tone-white");
  send_.add(sendContent_);
  send_.signal_clicked().connect([this] {
    // A click while busy does nothing.
    if (!busy_ && onSend_) onSend_();
  });
  pack_start(send_, Gtk::PACK_SHRINK);
  show_all();
  // show_all also shows the ring, so it is hidden again until setBusy asks for it.
  ring_.hide();
  fitHeight();
}

std::string ChatComposer::text() const { return view_.get_buffer()->get_text(); }

void ChatComposer::setText(const std::string& text) { view_.get_buffer()->set_text(text); }

void ChatComposer::setBusy(bool busy) {
  busy_ = busy;
  markBusy(send_, busy);
  bool ring = busy && busyLook_ == BusyLook::ring;
  // Dropping the icon's opacity to 0, rather than hiding it, keeps the button's size while the
  // ring takes its place. With the icon look, only markBusy changes.
  sendIcon_.set_opacity(ring ? 0 : 1);
  if (ring) {
    ring_.show();
    ring_.start();
  } else {
    ring_.stop();
    ring_.hide();
  }
}

bool ChatComposer::onKey(GdkEventKey* ev) {
  // Returning false passes every other key on to the view.
  if (ev->keyval != GDK_KEY_Return && ev->keyval != GDK_KEY_KP_Enter) return false;
  if (ev->state & GDK_SHIFT_MASK) return false;  // a line break
  if (onSend_) onSend_();
  // Returning true stops the view from also inserting a line break.
  return true;
}

void ChatComposer::updateHint() { hint_.set_visible(view_.get_buffer()->size() == 0); }

void ChatComposer::fitHeight() {
  // From one line up to four; beyond that the field scrolls. The view asks
  // for the height of its wrapped text and the scroller grants it up to the cap.
  auto layout = view_.create_pango_layout("X");
  int w = 0, lineHeight = 0;
  layout->get_pixel_size(w, lineHeight);
  const int pad = view_.get_top_margin() + view_.get_bottom_margin();
  // Propagating the natural height lets the scroller grow with the text until it reaches the
  // maximum.
  scroller_.set_propagate_natural_height(true);
  scroller_.set_min_content_height(lineHeight + pad);
  scroller_.set_max_content_height(kMaxLines * lineHeight + pad);
}

}  // namespace vm
