#pragma once
// Explains face registration for attendance and offers to register. This
// client has no face scanner, so registering ends in an explanatory dialog;
// a successful registration closes the page with true.

#include "data/repositories/attendance_repository.h"
#include "features/attendance/busy_button.h"
#include "toolkit/screen.h"

namespace vm {

class FaceIdSetupPage : public Screen {
 public:
  explicit FaceIdSetupPage(AttendanceRepository& repo);

  bool scanning() const { return _scanning; }
  BusyButton& button() { return button_; }

 private:
  Task<void> _register();

  AttendanceRepository& repo_;
  bool _scanning = false;
  BusyButton button_{"Ro'yxatdan o'tkazish", "camera_alt"};
};

}  // namespace vm
