/*
 * Turns the local clock into the demo's date strings through GLib's GDateTime, creating and
 * releasing one object per call.
 */
#include "demo_calendar.h"

#include <glib.h>

namespace devserver {

namespace {
const char* kDayNames[] = {"Dushanba", "Seshanba", "Chorshanba", "Payshanba", "Juma", "Shanba", "Yakshanba"};

// Copies the GLib-allocated text into a std::string and frees it, so callers own nothing.
std::string format(GDateTime* t, const char* fmt) {
  gchar* s = g_date_time_format(t, fmt);
  std::string out(s);
  g_free(s);
  return out;
}
}  // namespace

DemoDate demoDate(int daysBack) {
  GDateTime* now = g_date_time_new_now_local();
  // daysBack 0 gives today, and larger values go further back.
  GDateTime* t = g_date_time_add_days(now, -daysBack);
  DemoDate d;
  d.iso = format(t, "%Y-%m-%d");
  d.date = format(t, "%d.%m.%Y");
  d.short_ = format(t, "%d.%m");
  d.weekday = g_date_time_get_day_of_week(t);
  // GLib numbers weekdays from 1 (Monday) to 7, so subtracting 1 indexes kDayNames.
  d.dayName = kDayNames[d.weekday - 1];
  d.month = g_date_time_get_month(t);
  d.year = g_date_time_get_year(t);
  g_date_time_unref(t);
  g_date_time_unref(now);
  return d;
}

std::string nowTime() {
  GDateTime* now = g_date_time_new_now_local();
  std::string out = format(now, "%H:%M");
  g_date_time_unref(now);
  return out;
}

std::string nowStamp() {
  GDateTime* now = g_date_time_new_now_local();
  std::string out = format(now, "%Y-%m-%d %H:%M");
  g_date_time_unref(now);
  return out;
}

}  // namespace devserver
