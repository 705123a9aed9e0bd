#pragma once
// Dates for the demo's attendance and activity, counted back from today.

#include <string>

namespace devserver {

struct DemoDate {
  std::string iso;      // 2026-12-15
  std::string date;     // 15.12.2026
  std::string short_;   // 15.12
  std::string dayName;  // Seshanba
  int weekday;          // 1 Monday .. 7 Sunday
  int month;
  int year;
};

// Today (local time) minus `daysBack` days.
DemoDate demoDate(int daysBack);
// The local time of day, HH:MM.
std::string nowTime();
// The local date and time, YYYY-MM-DD HH:MM.
std::string nowStamp();

}  // namespace devserver
