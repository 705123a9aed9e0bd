/*
 * Builds one attendance day as a card. It shows a tinted square with the short day name, the
 * check-in and check-out times, and the date with worked hours. A status pill closes the row, and
 * the square and pill take the same color from the day's status.
 */
#include "features/attendance/attendance_row.h"

#include "core/widgets/app_card.h"
#include "core/widgets/boxes.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "core/widgets/tinted_square.h"
#include "features/attendance/attendance_format.h"
#include "toolkit/icon.h"

namespace vm {

namespace {

// A missing time shows kNoTime. The end margin separates the check-in pair from the check-out
// pair.
void addTime(Gtk::Box& line, const char* icon, const std::optional<std::string>& time) {
  auto* glyph = Gtk::manage(new Icon(icon, 15));
  addClass(*glyph, "muted");
  line.pack_start(*glyph, Gtk::PACK_SHRINK);
  auto* text = roleLabel(time.value_or(kNoTime), TextRole::titleSmall);
  text->set_margin_end(10);
  line.pack_start(*text, Gtk::PACK_SHRINK);
}
}  // namespace

Gtk::Widget* AttendanceRow(const AttendanceDay& day) {
  const Argb color = attendanceStatusColor(day.status);
  auto* row = hbox(12);
  row->pack_start(*tintedText(shortDayName(day.dayName), color, 46, 12), Gtk::PACK_SHRINK);
  auto* middle = vbox(4);
  middle->set_valign(Gtk::ALIGN_CENTER);
  auto* times = hbox(4);
  addTime(*times, "login", day.checkInAt);
  addTime(*times, "logout", day.checkOutAt);
  middle->pack_start(*times, Gtk::PACK_SHRINK);
  middle->pack_start(*roleLabel(dayDetailLine(day), TextRole::bodySmall), Gtk::PACK_SHRINK);
  // The middle column takes the spare width, pushing the pill to the right edge.
  row->pack_start(*middle, Gtk::PACK_EXPAND_WIDGET);
  auto* pill = Gtk::manage(new StatusPill(day.statusLabel, color));
  pill->set_valign(Gtk::ALIGN_CENTER);
  row->pack_start(*pill, Gtk::PACK_SHRINK);
  return Gtk::manage(new AppCard(row, 12));
}

}  // namespace vm
