#pragma once
// Every day of the loaded attendance history, most recent first.

#include "core/widgets/load_view.h"
#include "data/repositories/attendance_repository.h"
#include "toolkit/screen.h"

namespace vm {

class AttendanceHistoryPage : public Screen {
 public:
  explicit AttendanceHistoryPage(AttendanceRepository& repo);

 private:
  Gtk::Widget* build(const AttendanceData& data);

  AttendanceRepository& repo_;
  LoadView<AttendanceData>* view_ = nullptr;
};

}  // namespace vm
