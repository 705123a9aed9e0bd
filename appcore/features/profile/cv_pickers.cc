/*
 * Builds the two pickers that CvPickers::system hands to the CV form: a modal calendar dialog that
 * returns one date within kFirstPickable..kLastPickable, and a native chooser that returns one
 * PDF's name and bytes. Both are coroutine-style tasks that yield nothing when the user cancels.
 * Dates move as CalendarDate values with months 1..12, converted to and from GTK's 0-based
 * calendar months at each call into Gtk::Calendar. pickerStart and storedDate turn the form's held
 * ISO text into a starting date and a chosen date back into text.
 */
#include "features/profile/cv_pickers.h"

#include <cstdio>
#include <memory>

#include "toolkit/dialogs.h"
#include "toolkit/stock_texts.h"

namespace vm {

Glib::RefPtr<Gtk::FileChooserNative> pdfChooser() {
  // The dialog words come from the toolkit's stock texts, so they follow the chosen language.
  const StockTexts& words = stockTexts();
  return Gtk::FileChooserNative::create(words.chooseFile, Gtk::FILE_CHOOSER_ACTION_OPEN, words.choose, words.cancel);
}

namespace {

bool validDate(int y, int m, int d) {
  // The range checks run before the casts to GLib's date types. g_date_valid_dmy then rejects a
  // day the month lacks, such as 2023-02-30.
  return m >= 1 && m <= 12 && d >= 1 && y >= 1 && y <= 9999 && g_date_valid_dmy(GDateDay(d), GDateMonth(m), GDateYear(y));
}

// "YYYY-MM-DD", alone or followed by a time ("T" or a blank, then anything GLib reads).
std::optional<CalendarDate> readIsoDate(const std::string& text) {
  // Only the first ten characters must be a date. For example, "1990-03-05T10:30:00Z" gives {1990,
  // 3, 5}, "1990-3-05" fails at index 7, and "1990-03-05T1" fails the length check further down.
  if (text.size() < 10) return std::nullopt;
  for (size_t i : {4u, 7u})
    if (text[i] != '-') return std::nullopt;
  for (size_t i = 0; i < 10; ++i)
    if (i != 4 && i != 7 && !g_ascii_isdigit(text[i])) return std::nullopt;
  // By this point, indexes 0..3, 5..6 and 8..9 are known to be ASCII digits, so std::stoi cannot
  // throw here.
  CalendarDate d{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2))};
  if (!validDate(d.year, d.month, d.day)) return std::nullopt;
  if (text.size() == 10) return d;
  // A time may follow ("T10:30:00Z", " 10:30"); only the date part counts here.
  if (text[10] != 'T' && text[10] != 't' && text[10] != ' ') return std::nullopt;
  // A time needs at least "HH:MM" after the separator. Anything after index 15 is not checked.
  if (text.size() < 16 || text[13] != ':') return std::nullopt;
  for (size_t i : {11u, 12u, 14u, 15u})
    if (!g_ascii_isdigit(text[i])) return std::nullopt;
  return d;
}

// Keeps a calendar between the bounds while the user moves through months.
void clampCalendar(Gtk::Calendar& cal) {
  guint y = 0, m = 0, d = 0;
  cal.get_date(y, m, d);
  // Gtk::Calendar reports a 0-based month and day 0 when no day is marked. Day 0 is read as day 1
  // so the date can still be compared.
  CalendarDate now{int(y), int(m) + 1, int(d == 0 ? 1 : d)};
  // For example, moving to December 2040 gives {2040, 12, d}, which is later than kLastPickable,
  // so the calendar jumps back to 1 January 2040.
  CalendarDate to = now < kFirstPickable ? kFirstPickable : (kLastPickable < now ? kLastPickable : now);
  // The select_month below fires month_changed again. On that second pass the date is inside the
  // bounds, so this return ends the recursion.
  if (to == now) return;
  cal.select_month(guint(to.month - 1), guint(to.year));
  cal.select_day(guint(to.day));
}

Task<std::optional<CalendarDate>> calendarDialog(Gtk::Widget& from, CalendarDate start) {
  auto* cal = Gtk::manage(new Gtk::Calendar());
  // GTK months are 0-based, so the 1-based CalendarDate month is lowered by one.
  cal->select_month(guint(start.month - 1), guint(start.year));
  cal->select_day(guint(start.day));
  cal->signal_month_changed().connect([cal] { clampCalendar(*cal); });
  cal->signal_day_selected().connect([cal] { clampCalendar(*cal); });
  // The date is shared between the OK action and this coroutine. The action fills it, and it is
  // read after the dialog ends.
  auto chosen = std::make_shared<std::optional<CalendarDate>>();
  DialogSpec<bool> dialog;
  // The picker is the toolkit's: its words follow the chosen language.
  const StockTexts& words = stockTexts();
  dialog.title = words.pickDate;
  dialog.content = cal;
  dialog.actions.push_back({words.cancel, std::nullopt, ActionStyle::text, {}});
  dialog.actions.push_back({words.ok, true, ActionStyle::filled, [cal, chosen] {
                            guint y = 0, m = 0, d = 0;
                            cal->get_date(y, m, d);
                            // Returning false leaves `chosen` empty until the user marks a day.
                            if (d == 0) return false;  // no day marked yet
                            *chosen = CalendarDate{int(y), int(m) + 1, int(d)};
                            return true;
                          }});
  // The Cancel action carries no result, so it ends here with nothing. After OK, `chosen` holds
  // the date that action read.
  if (!co_await showDialog(from, std::move(dialog))) co_return std::nullopt;
  co_return *chosen;
}

// The running chooser and what it reports to.
struct PdfPick {
  Glib::RefPtr<Gtk::FileChooserNative> chooser;
  TaskSource<std::optional<PickedFile>> done;
};

Task<std::optional<PickedFile>> nativePdfChooser(Gtk::Widget& from) {
  // `pick` holds the chooser, and the chooser's response handler holds `pick`. The idle reset
  // below ends that loop once the response has been handled.
  auto pick = std::make_shared<PdfPick>();
  auto* parent = dynamic_cast<Gtk::Window*>(from.get_toplevel());
  pick->chooser = pdfChooser();
  if (parent) pick->chooser->set_transient_for(*parent);
  pick->chooser->set_modal(true);
  pick->chooser->set_select_multiple(false);
  auto filter = Gtk::FileFilter::create();
  filter->set_name("PDF");
  // The bracket classes match the extension in any case, so "report.PDF" is offered too.
  filter->add_pattern("*.[Pp][Dd][Ff]");
  pick->chooser->add_filter(filter);
  pick->chooser->set_filter(filter);
  pick->chooser->signal_response().connect([pick](int response) {
    // Any response other than accept, including closing the window, leaves `file` empty and ends
    // in nothing.
    auto file = response == Gtk::RESPONSE_ACCEPT ? pick->chooser->get_file() : Glib::RefPtr<Gio::File>();
    pick->chooser->hide();
    // Let go of the chooser once its signal has finished.
    Glib::signal_idle().connect_once([pick] { pick->chooser.reset(); });
    if (!file) {
      pick->done.setValue(std::nullopt);
      return;
    }
    // Read without blocking the window; a file that cannot be read counts as none chosen.
    file->load_contents_async([pick, file](Glib::RefPtr<Gio::AsyncResult>& result) {
      try {
        char* contents = nullptr;
        gsize size = 0;
        std::string etag;
        file->load_contents_finish(result, contents, size, etag);
        // The bytes are copied into the vector before GLib's buffer is freed on the next line.
        PickedFile picked{file->get_basename(), std::vector<uint8_t>(contents, contents + size)};
        g_free(contents);
        pick->done.setValue(std::move(picked));
      } catch (const Glib::Error&) {
        pick->done.setValue(std::nullopt);
      }
    });
  });
  pick->chooser->show();
  return pick->done.task();
}

}  // namespace

CalendarDate pickerStart(const std::optional<std::string>& held) {
  auto d = held ? readIsoDate(*held) : std::nullopt;
  // Text that is missing or does not parse opens on 1 January 2000. Text that parses but lies
  // outside the bounds opens on the nearer bound; for example, "1930-05-01" opens on 1950-01-01.
  if (!d) return CalendarDate{2000, 1, 1};
  if (*d < kFirstPickable) return kFirstPickable;
  if (kLastPickable < *d) return kLastPickable;
  return *d;
}

std::string storedDate(const CalendarDate& d) {
  char buf[16];
  // Zero padding keeps the stored form fixed. For example, {1990, 3, 5} becomes "1990-03-05",
  // which readIsoDate can read back.
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.year, d.month, d.day);
  return buf;
}

CvPickers CvPickers::system() { return CvPickers{calendarDialog, nativePdfChooser}; }

}  // namespace vm
