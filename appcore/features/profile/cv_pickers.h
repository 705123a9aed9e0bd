#pragma once
// The two pickers the CV form opens: a calendar for dates and the desktop's
// file chooser for a PDF. The form takes them as values so tests can answer
// in place of a user.

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"

namespace vm {

struct CalendarDate {
  int year = 2000;
  int month = 1;  // 1..12
  int day = 1;
  auto operator<=>(const CalendarDate&) const = default;
};

// The picker's bounds, both inclusive.
constexpr CalendarDate kFirstPickable{1950, 1, 1};
constexpr CalendarDate kLastPickable{2040, 1, 1};

// Where the picker opens for a held text: the text read as an ISO-8601 date
// or date-time, moved to the nearest bound when outside them; 1 January 2000
// when it is empty or does not read.
CalendarDate pickerStart(const std::optional<std::string>& held);
// How a chosen date is stored: 1990-03-05.
std::string storedDate(const CalendarDate& d);

struct PickedFile {
  std::string name;
  std::vector<uint8_t> bytes;
};

// The desktop's chooser for one file, not yet shown; its words follow the chosen language.
Glib::RefPtr<Gtk::FileChooserNative> pdfChooser();

struct CvPickers {
  // A date between the bounds, starting at `start`; nothing when cancelled.
  std::function<Task<std::optional<CalendarDate>>(Gtk::Widget& from, CalendarDate start)> pickDate;
  // One PDF file's name and bytes; nothing when cancelled or unreadable.
  std::function<Task<std::optional<PickedFile>>(Gtk::Widget& from)> pickPdf;

  // The calendar dialog and the desktop's native file chooser.
  static CvPickers system();
};

}  // namespace vm
