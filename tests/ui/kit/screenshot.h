#pragma once
// Pictures of what a window shows, for looking a design over.

#include <gtkmm.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vm::test {

// What a window shows, as 8-bit RGB rows.
struct Shot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  // Whether the window had the keyboard focus: focus rings and carets show
  // only then, and a test running beside this one on the display may take it.
  bool active = false;
};

// What `window` shows now; an empty picture when it could not be read.
Shot windowShot(Gtk::Window& window);

// The pixels where `a` and `b` differ by more than a trace of anti-aliasing,
// and the box round them; every pixel when the sizes differ.
struct ShotDifference {
  long pixels = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
};
ShotDifference compareShots(const Shot& a, const Shot& b);
// How many pixels two pictures of the same screen may differ in: a caret's
// blink, a clock's digit. A control left in another theme's colours is thousands.
inline constexpr long kShotSlack = 400;

// What `window` shows once it has stopped moving (a screen sliding in, a chart
// growing); after about a second, what it shows then, as a spinning ring never stops.
Shot stillShot(Gtk::Window& window);

// Expects `window`, once still, to show `expected` (within kShotSlack pixels),
// unless the keyboard focus came or went between the two pictures. With
// screenshots wanted, a picture that differs is saved as <what>.png.
void expectShows(Gtk::Window& window, const Shot& expected, const std::string& what);

// Saves what `window` shows now as a PNG; false when it could not.
bool saveWindowPng(Gtk::Window& window, const std::string& path);

// The folder named by VELMORA_SHOTS_DIR, or "" when screenshots are not wanted.
std::string shotsDir();

// Lets `window` settle for `settleMs`, holds what it shows to the
// accessibility check and, when screenshots are wanted, saves it as
// <name>-<light|dark>.png in shotsDir().
//
// It also holds the screen to the theme switch: a screen looked over in light
// is remembered under its name; when the same name is looked over in dark,
// the theme is switched in place to light, dark and light again, and after
// each switch the window must show what the screen built afresh in that theme
// showed; then it goes back to dark. `holdToSwitch` false leaves that out, for a screen that goes
// away by itself before a switch could be looked at.
void lookOver(Gtk::Window& window, const std::string& name, bool dark, unsigned settleMs = 300,
              bool holdToSwitch = true);

}  // namespace vm::test
