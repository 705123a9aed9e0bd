/*
 * Shows the whole attendance history as a scrolling column of day cards. A LoadView fetches from
 * the repository and builds the column once data arrives; an empty history shows the view's empty
 * state instead.
 */
#include "features/attendance/attendance_history_page.h"

#include "app/theme/app_spacing.h"
#include "core/widgets/boxes.h"
#include "features/attendance/attendance_row.h"

namespace vm {

AttendanceHistoryPage::AttendanceHistoryPage(AttendanceRepository& repo) : Screen("Davomat tarixi"), repo_(repo) {
  // Both lambdas capture this, so the view depends on the page outliving it. Gtk::manage leaves
  // the view's lifetime to the widget it is added to.
  view_ = Gtk::manage(new LoadView<AttendanceData>(
      [this] { return repo_.attendance(); }, [this](const AttendanceData& d) { return build(d); },
      {.empty = LoadView<AttendanceData>::Empty{[](const AttendanceData& d) { return d.history.empty(); },
                                                "event_busy", "Tarix bo'sh"}}));
  setBody(*view_);
  view_->show();
}

Gtk::Widget* AttendanceHistoryPage::build(const AttendanceData& data) {
  auto* column = vbox(8);
  column->set_size_request(columns::wide, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  padded(column, 20);
  // Rows follow the order of data.history; nothing is sorted here.
  for (const auto& day : data.history) column->pack_start(*AttendanceRow(day), Gtk::PACK_SHRINK);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  scroller->show_all();
  return scroller;
}

}  // namespace vm
