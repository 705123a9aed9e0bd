#pragma once
// The second tab: today's check-in and check-out, the charts and the recent days.

#include <optional>

#include "core/widgets/async_view.h"
#include "data/models/attendance.h"
#include "toolkit/screen.h"

namespace vm {

class VelmoraRepository;
namespace attendance {
class TodayCard;
}

class AttendancePage : public Screen {
 public:
  AttendancePage();

  attendance::TodayCard* todayCard() const { return card_; }

 protected:
  void setUp() override;

 private:
  void _reload();
  Task<void> _toggle(std::optional<AttendanceDay> loadedToday);
  Task<void> _openFaceSetup();
  Gtk::Widget* build(const AttendanceData& data);
  void updateCard();

  VelmoraRepository* _repo = nullptr;
  Task<AttendanceData> _future;
  std::optional<AttendanceDay> _today;
  bool _busy = false;
  // From the load on show, for redrawing the card alone.
  std::optional<AttendanceDay> loadedToday_;
  bool requireFace_ = false;
  bool faceRegistered_ = false;
  AsyncView<AttendanceData>* view_ = nullptr;
  attendance::TodayCard* card_ = nullptr;
};

}  // namespace vm
