#pragma once
// Long lists without a long wait: the rows a window shows are packed at once,
// the rest a batch per idle turn, so the first frame comes before the last row.

#include <gtkmm.h>

#include <cstddef>
#include <functional>

namespace vm {

// Packs row(0) .. row(count - 1) into `column` (PACK_SHRINK, shown), the first
// `first` now and the others `batch` at a time while the main loop is idle.
// Stops when the column is destroyed.
void packRows(Gtk::Box& column, size_t count, std::function<Gtk::Widget*(size_t)> row, size_t first = 24,
              size_t batch = 40);

}  // namespace vm
