#pragma once
// One day of attendance as a card: the day, the times, the hours and the status.

#include <gtkmm.h>

#include "data/models/attendance.h"

namespace vm {

Gtk::Widget* AttendanceRow(const AttendanceDay& day);

}  // namespace vm
