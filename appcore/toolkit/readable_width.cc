/*
 * Keeps one child at no more than a maximum width, centred in whatever width the container gets.
 * Width requests report the child's natural width capped at the maximum, never below its minimum.
 * Height-for-width asks the child at the width it will really receive, and allocation keeps the
 * full width but gives the child only the capped slice in the middle.
 */
#include "toolkit/readable_width.h"

#include <algorithm>

namespace vm {

ReadableWidth::ReadableWidth(int maxWidth) : max_(maxWidth) { set_has_window(false); }

Gtk::SizeRequestMode ReadableWidth::get_request_mode_vfunc() const { return Gtk::SIZE_REQUEST_HEIGHT_FOR_WIDTH; }

// Caps `given` at the maximum but never goes under the child's minimum: with max 800 and a child
// minimum of 300, 1200 given yields 800 and 200 given yields 300.
int ReadableWidth::childWidth(int given) const {
  const Gtk::Widget* child = get_child();
  if (!child) return 0;
  int min = 0, nat = 0;
  child->get_preferred_width(min, nat);
  return std::max(min, std::min(given, max_));
}

void ReadableWidth::get_preferred_width_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
  const Gtk::Widget* child = get_child();
  if (!child || !child->get_visible()) return;
  child->get_preferred_width(minimum, natural);
  natural = std::max(minimum, std::min(natural, max_));
}

void ReadableWidth::get_preferred_height_vfunc(int& minimum, int& natural) const {
  minimum = natural = 0;
  const Gtk::Widget* child = get_child();
  if (!child || !child->get_visible()) return;
  child->get_preferred_height(minimum, natural);
}

void ReadableWidth::get_preferred_height_for_width_vfunc(int width, int& minimum, int& natural) const {
  minimum = natural = 0;
  const Gtk::Widget* child = get_child();
  if (!child || !child->get_visible()) return;
  child->get_preferred_height_for_width(childWidth(width), minimum, natural);
}

void ReadableWidth::get_preferred_width_for_height_vfunc(int, int& minimum, int& natural) const {
  get_preferred_width_vfunc(minimum, natural);
}

void ReadableWidth::on_size_allocate(Gtk::Allocation& allocation) {
  set_allocation(allocation);
  Gtk::Widget* child = get_child();
  if (!child || !child->get_visible()) return;
  Gtk::Allocation inner = allocation;
  // The outer min keeps the child inside the allocation when its minimum is wider than what was
  // given; the leftover is split evenly, so 1000 wide with an 800 child puts it at x+100.
  const int w = std::min(childWidth(allocation.get_width()), allocation.get_width());
  inner.set_x(allocation.get_x() + (allocation.get_width() - w) / 2);
  inner.set_width(w);
  child->size_allocate(inner);
}

Gtk::Widget* readableColumn(Gtk::Widget& content, int maxWidth) {
  auto* holder = Gtk::manage(new ReadableWidth(maxWidth));
  holder->add(*Gtk::manage(&content));
  content.show();
  holder->show();
  return holder;
}

}  // namespace vm
