/*
 * The attendance tab loads AttendanceData through a LoadView and builds today's card, the weekly
 * hours chart, the month distribution and the most recent days. Today's state has two sources:
 * loadedToday_ from the latest load, and _today from the latest check-in or check-out answer,
 * which wins while set. updateCard redraws the card alone on busy changes and answers. A reload
 * clears _today and card_ before fetching, so rebuilt content starts from the loaded data. Face
 * setup is pushed as a page, and only a true result from it triggers a reload.
 */
#include "features/attendance/attendance_page.h"

#include "app/theme/app_spacing.h"
#include "data/api/api_exception.h"
#include "core/widgets/boxes.h"
#include "core/widgets/section_header.h"
#include "features/attendance/attendance_row.h"
#include "features/attendance/face_id_setup_page.h"
#include "features/attendance/month_distribution_chart.h"
#include "features/attendance/today_card.h"
#include "features/attendance/weekly_hours_chart.h"
#include "toolkit/icon_button.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm {

namespace {
// Only the first five history entries are listed here.
constexpr size_t kRecentDays = 5;
// Passed to the weekly chart as its full scale: 10 hours or more reach the tallest bar.
constexpr double kFullScaleHours = 10;
}  // namespace

AttendancePage::AttendancePage(AttendanceRepository& repo) : Screen("Davomat"), _repo(&repo) {
  auto* history = Gtk::manage(
      new IconButton("history", "Davomat tarixi", [this] { (void)navigator()->pushNamed("/attendance-history"); }));
  history->show_all();
  addAction(*history);

  view_ = Gtk::manage(new LoadView<AttendanceData>(
      [this] {
        // The card goes with the content it is in.
        _today.reset();
        // With card_ null, updateCard does nothing until build has made the new card.
        card_ = nullptr;
        return _repo->attendance();
      },
      [this](const AttendanceData& d) { return build(d); }));
  setBody(*view_);
  view_->show();
}

void AttendancePage::_reload() { view_->reload(); }

Gtk::Widget* AttendancePage::build(const AttendanceData& data) {
  // Kept so updateCard can redraw the card without the whole AttendanceData.
  loadedToday_ = data.today;
  requireFace_ = data.settings.requireFaceVerification;
  faceRegistered_ = data.faceId.registered;

  auto* column = vbox(16);
  column->set_size_request(columns::wide, -1);
  column->set_halign(Gtk::ALIGN_CENTER);
  padded(column, 20);

  // The toggle callback passes the same day the card shows, so _toggle picks check-in or check-out
  // from what the user sees.
  card_ = Gtk::manage(new attendance::TodayCard([this] { detach(_toggle(_today ? _today : loadedToday_)); },
                                                [this] { detach(_openFaceSetup()); }));
  column->pack_start(*card_, Gtk::PACK_SHRINK);
  updateCard();

  column->pack_start(*Gtk::manage(new WeeklyHoursChart(data.history, kFullScaleHours)), Gtk::PACK_SHRINK);
  column->pack_start(*Gtk::manage(new MonthDistributionChart(data.monthStats)), Gtk::PACK_SHRINK);

  auto* recent = vbox(8);
  recent->pack_start(*Gtk::manage(new SectionHeader("So'nggi kunlar")), Gtk::PACK_SHRINK);
  for (size_t i = 0; i < data.history.size() && i < kRecentDays; ++i)
    recent->pack_start(*AttendanceRow(data.history[i]), Gtk::PACK_SHRINK);
  column->pack_start(*recent, Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  scroller->show_all();
  return scroller;
}

void AttendancePage::updateCard() {
  if (!card_) return;
  // _today takes precedence over loadedToday_ once a check-in or check-out answer has arrived.
  card_->update({_today ? _today : loadedToday_, requireFace_, faceRegistered_, _busy});
}

Task<void> AttendancePage::_toggle(std::optional<AttendanceDay> current) {
  // A second press while a request runs is ignored; updateCard with busy set also makes the button
  // insensitive.
  if (_busy) co_return;
  _busy = true;
  updateCard();
  try {
    // Named, not a conditional inside co_await: g++ 12 destroys such a
    // temporary twice.
    Task<AttendanceDay> request;
    // With no day, or a day without a check-in time, this checks in; otherwise it checks out.
    if (!current || !current->checkInAt)
      request = _repo->checkIn();
    else
      request = _repo->checkOut();
    AttendanceDay day = co_await wait(std::move(request));
    _today = std::move(day);
  } catch (const ApiException& e) {
    // On an API error _today keeps its earlier value, so the card still shows the last known
    // state.
    showMessage(*this, e.firstError());
  } catch (...) {
    // An unreadable answer is not reported here.
  }
  // Reached after success and after either catch, so the busy flag and the card are reset in each
  // of these cases.
  _busy = false;
  updateCard();
}

Task<void> AttendancePage::_openFaceSetup() {
  // Only a result of exactly true reloads; false or an empty result leaves the page as it is.
  std::optional<bool> registered = co_await wait(navigator()->push(new FaceIdSetupPage(*_repo)).result<bool>());
  if (registered == true) _reload();
}

}  // namespace vm
