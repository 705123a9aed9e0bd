#pragma once
// The second tab: today's check-in and check-out, the charts and the recent days.

#include <optional>

#include "core/widgets/load_view.h"
#include "data/repositories/attendance_repository.h"
#include "toolkit/screen.h"

namespace vm {

namespace attendance {
class TodayCard;
}

class AttendancePage : public Screen {
 public:
  explicit AttendancePage(AttendanceRepository& repo);

  attendance::TodayCard* todayCard() const { return card_; }

 private:
  void _reload();
  Task<void> _toggle(std::optional<AttendanceDay> loadedToday);
  Task<void> _openFaceSetup();
  Gtk::Widget* build(const AttendanceData& data);
  void updateCard();

  AttendanceRepository* _repo;
  std::optional<AttendanceDay> _today;
  bool _busy = false;
  // From the load on show, for redrawing the card alone.
  std::optional<AttendanceDay> loadedToday_;
  bool requireFace_ = false;
  bool faceRegistered_ = false;
  LoadView<AttendanceData>* view_ = nullptr;
  attendance::TodayCard* card_ = nullptr;
};

}  // namespace vm
