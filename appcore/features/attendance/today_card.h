#pragma once
// Today's card on the brand gradient: the day, the check-in and check-out
// times, the status, the Face ID pill and the one button.

#include <functional>
#include <optional>

#include "data/models/attendance.h"
#include "features/attendance/attendance_format.h"
#include "features/attendance/busy_button.h"
#include "toolkit/gradient_panel.h"

namespace vm::attendance {

class TodayCard : public GradientPanel {
 public:
  struct State {
    std::optional<AttendanceDay> today;
    bool requireFace = false;
    bool faceRegistered = false;
    bool busy = false;
  };

  TodayCard(std::function<void()> onToggle, std::function<void()> onFaceSetup);

  // Redraws the card for a new state; nothing else on the page changes.
  void update(const State& state);
  BusyButton& button() { return button_; }

 private:
  std::function<void()> onToggle_, onFaceSetup_;
  TodayButton::Action action_ = TodayButton::Action::none;
  Gtk::Label dayLine_;
  Gtk::Box pillSlot_{Gtk::ORIENTATION_HORIZONTAL};
  Gtk::Label checkIn_, checkOut_, status_;
  BusyButton button_{"", "fingerprint"};
};

}  // namespace vm::attendance
