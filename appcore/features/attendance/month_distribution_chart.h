#pragma once
// How this month's days split between the attendance statuses: one stacked
// bar and a wrapping legend with counts.

#include <gtkmm.h>

#include <string>
#include <utility>
#include <vector>

#include "data/models/attendance.h"

namespace vm {

class MonthDistributionChart : public Gtk::Box {
 public:
  explicit MonthDistributionChart(const MonthStats& stats);

  // The entries with a count above 0, in drawing order.
  const std::vector<std::pair<AttendanceStatus, int64_t>>& kept() const { return kept_; }
  int64_t total() const { return total_; }
  // "Keldi · 18" per kept entry.
  std::vector<std::string> legend() const;

 private:
  bool drawBar(const Cairo::RefPtr<Cairo::Context>& cr);

  std::vector<std::pair<AttendanceStatus, int64_t>> kept_;
  int64_t total_ = 0;
  Gtk::DrawingArea bar_;
};

}  // namespace vm
