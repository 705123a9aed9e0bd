#pragma once
// The dashboard's test activity over the last days: one bar per day, grown
// in over a short animation.

#include <gtkmm.h>

#include <vector>

#include "data/models/dashboard_data.h"
#include "toolkit/animation.h"

namespace vm {

namespace dashboard {
class ActivityBars : public Gtk::DrawingArea {
 public:
  explicit ActivityBars(std::vector<ActivityPoint> points);
  // Final heights, in the order received.
  const std::vector<double>& heights() const { return heights_; }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override;
  void on_map() override;

 private:
  std::vector<ActivityPoint> points_;
  std::vector<double> heights_;
  AnimationController grow_{*this, 750};
  bool started_ = false;
};
}  // namespace dashboard

// The card: title row over the bars.
Gtk::Widget* activityChart(const std::vector<ActivityPoint>& points);

}  // namespace vm
