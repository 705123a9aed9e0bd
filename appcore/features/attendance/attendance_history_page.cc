#include "features/attendance/attendance_history_page.h"

#include "app/theme/app_spacing.h"
#include "app/repository_scope.h"
#include "core/widgets/boxes.h"
#include "core/widgets/empty_state.h"
#include "data/repositories/velmora_repository.h"
#include "features/attendance/attendance_row.h"

namespace vm {

namespace {
}

AttendanceHistoryPage::AttendanceHistoryPage() : Screen("Davomat tarixi") {
  view_ = Gtk::manage(new AsyncView<AttendanceData>(
      Task<AttendanceData>(), [this](const AttendanceData& d) { return build(d); }, [this] { load(); }));
  setBody(*view_);
  view_->show();
}

void AttendanceHistoryPage::setUp() { load(); }

void AttendanceHistoryPage::load() {
  _future = RepositoryScope::of(*this).attendance();
  view_->setFuture(_future);
}

Gtk::Widget* AttendanceHistoryPage::build(const AttendanceData& data) {
  if (data.history.empty()) return Gtk::manage(new EmptyState("event_busy", "Tarix bo'sh"));
  auto* column = vbox(8);
  column->set_size_request(columns::wide, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  padded(column, 20);
  for (const auto& day : data.history) column->pack_start(*AttendanceRow(day), Gtk::PACK_SHRINK);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  scroller->show_all();
  return scroller;
}

}  // namespace vm
