#pragma once
// Long lists without a long wait: the rows a window shows are packed at once,
// the rest a batch per frame while the end of the list is within a page of
// the view, so a thousand rows cost what the screen shows.

#include <gtkmm.h>

#include <cstddef>
#include <functional>

namespace vm {

// Packs row(0) .. row(count - 1) into `column` (PACK_SHRINK, shown): the first
// `first` now, then `batch` per frame while the column's scrolled window is
// less than a page from its end (or always, outside a scrolled window). Stops
// when the column is destroyed.
void packRows(Gtk::Box& column, size_t count, std::function<Gtk::Widget*(size_t)> row, size_t first = 12,
              size_t batch = 12);

}  // namespace vm
