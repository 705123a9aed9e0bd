#pragma once
// Hours worked on each loaded day, as bars coloured by the day's status that
// grow in once, with the average over the days actually worked.

#include <gtkmm.h>

#include <string>
#include <vector>

#include "data/models/attendance.h"
#include "toolkit/animation.h"

namespace vm {

namespace attendance {
// A bar's geometry and label at animation progress `p` (0..1, already eased).
struct Bar {
  static constexpr double kMaxHeight = 118;
  static constexpr double kMinHeight = 4;
  // The bars' area, with the day labels at its foot; a full bar's value label
  // stands above it, in room of its own at the top of the drawing.
  static constexpr double kArea = 150;
  static constexpr double kDayLabel = 16, kDayGap = 6, kValueLabel = 16;
  static constexpr double kHeadroom = kValueLabel - (kArea - kDayLabel - kDayGap - kMaxHeight);
  static double height(double hours, double fullScale, double p);
  // "—" for a day without hours; otherwise the hours counted up to `p`, one decimal.
  static std::string valueLabel(double hours, double p);
};
}  // namespace attendance

class WeeklyHoursChart : public Gtk::Box {
 public:
  // `days` most recent first; `fullScale` in hours (the page passes 10).
  WeeklyHoursChart(std::vector<AttendanceDay> days, double fullScale);

  // Oldest first, as drawn.
  const std::vector<AttendanceDay>& bars() const { return days_; }
  // "O'rtacha 8.8 s"
  std::string averageText() const;
  // The eased progress the bars are drawn at.
  double progress() const;
  bool animating() const { return _c.running(); }
  // Where the bars are drawn: the area and the room above it.
  Gtk::Widget& drawing() { return area_; }

 private:
  bool drawBars(const Cairo::RefPtr<Cairo::Context>& cr);

  std::vector<AttendanceDay> days_;
  double fullScale_;
  Gtk::DrawingArea area_;
  AnimationController _c{area_, 750};
  bool started_ = false;
};

}  // namespace vm
