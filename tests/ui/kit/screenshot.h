#pragma once
// Pictures of what a window shows, for looking a design over.

#include <gtkmm.h>

#include <string>

namespace vm::test {

// Saves what `window` shows now as a PNG; false when it could not.
bool saveWindowPng(Gtk::Window& window, const std::string& path);

// The folder named by VELMORA_SHOTS_DIR, or "" when screenshots are not wanted.
std::string shotsDir();

// Lets `window` settle for `settleMs`, holds what it shows to the
// accessibility check and, when screenshots are wanted, saves it as
// <name>-<light|dark>.png in shotsDir().
void lookOver(Gtk::Window& window, const std::string& name, bool dark, unsigned settleMs = 300);

}  // namespace vm::test
