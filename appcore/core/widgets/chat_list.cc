#include "core/widgets/chat_list.h"

#include <algorithm>

#include "core/widgets/chat_bubble.h"
#include "toolkit/discard.h"

namespace vm {

ChatList::ChatList() {
  set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  column_.set_margin_start(16);
  column_.set_margin_end(16);
  column_.set_margin_top(16);
  column_.set_margin_bottom(16);
  column_.set_valign(Gtk::ALIGN_START);
  cap_.add(column_);
  add(cap_);
  cap_.show();
  column_.show();
  signal_size_allocate().connect(sigc::mem_fun(*this, &ChatList::onAllocate));
  scroll_.onTick = [this] {
    auto adj = get_vadjustment();
    double target = adj->get_upper() - adj->get_page_size();
    adj->set_value(from_ + (target - from_) * scroll_.eased(ease_));
  };
}

ChatList::~ChatList() {
  pending_.disconnect();
  fitting_.disconnect();
}

void ChatList::append(Gtk::Widget& line) {
  fitWidth(line);
  column_.pack_start(line, Gtk::PACK_SHRINK);
  line.show();
}

void ChatList::removeLine(Gtk::Widget& line) { discard(line); }

void ChatList::fitWidth(Gtk::Widget& line) {
  if (windowWidth_ <= 0) return;
  if (auto* bubble = dynamic_cast<ChatBubble*>(&line)) bubble->setWindowWidth(windowWidth_);
}

void ChatList::onAllocate(Gtk::Allocation&) {
  auto* top = get_toplevel();
  int width = top && top->get_is_toplevel() ? top->get_allocated_width() : get_allocated_width();
  // Bubbles are sized for the column they sit in, not a wide window.
  width = std::min(width, cap_.maxWidth());
  if (width == windowWidth_) return;
  windowWidth_ = width;
  // After this layout pass: a resize asked for while allocating is not laid
  // out until something else asks again (a restyle, say).
  fitting_.disconnect();
  fitting_ = Glib::signal_idle().connect([this] {
    for (auto* line : column_.get_children()) fitWidth(*line);
    return false;
  });
}

void ChatList::toBottom() {
  pending_.disconnect();
  // Idle after the layout pass: the new line has its height by then.
  pending_ = Glib::signal_idle().connect(
      [this] {
        if (get_mapped()) {
          from_ = get_vadjustment()->get_value();
          scroll_.forward();
        }
        return false;
      },
      Glib::PRIORITY_DEFAULT_IDLE);
}

}  // namespace vm
