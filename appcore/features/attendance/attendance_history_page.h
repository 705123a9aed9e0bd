#pragma once
// Every day of the loaded attendance history, most recent first.

#include "core/widgets/async_view.h"
#include "data/models/attendance.h"
#include "toolkit/screen.h"

namespace vm {

class AttendanceHistoryPage : public Screen {
 public:
  AttendanceHistoryPage();

 protected:
  void setUp() override;

 private:
  void load();
  Gtk::Widget* build(const AttendanceData& data);

  Task<AttendanceData> _future;
  AsyncView<AttendanceData>* view_ = nullptr;
};

}  // namespace vm
