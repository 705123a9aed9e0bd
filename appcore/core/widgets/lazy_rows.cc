#include "core/widgets/lazy_rows.h"

#include <algorithm>
#include <memory>

namespace vm {

namespace {

void packRange(Gtk::Box& column, const std::function<Gtk::Widget*(size_t)>& row, size_t from, size_t to) {
  for (size_t i = from; i < to; ++i) {
    Gtk::Widget* w = row(i);
    column.pack_start(*w, Gtk::PACK_SHRINK);
    w->show_all();
  }
}

}  // namespace

void packRows(Gtk::Box& column, size_t count, std::function<Gtk::Widget*(size_t)> row, size_t first, size_t batch) {
  const size_t now = std::min(count, first);
  packRange(column, row, 0, now);
  if (now == count) return;
  auto next = std::make_shared<size_t>(now);
  batch = std::max<size_t>(batch, 1);
  // Below redrawing in priority: a frame is painted between two batches.
  Glib::signal_idle().connect(sigc::track_obj(
                                  [&column, row = std::move(row), next, count, batch] {
                                    const size_t to = std::min(count, *next + batch);
                                    packRange(column, row, *next, to);
                                    *next = to;
                                    return to < count;
                                  },
                                  column),
                              Glib::PRIORITY_DEFAULT_IDLE);
}

}  // namespace vm
