#pragma once
// Pictures of what a window shows, for looking a design over.

#include <gtkmm.h>

#include <string>

namespace vm::test {

// Saves what `window` shows now as a PNG; false when it could not.
bool saveWindowPng(Gtk::Window& window, const std::string& path);

// The folder named by VELMORA_SHOTS_DIR, or "" when screenshots are not wanted.
std::string shotsDir();

}  // namespace vm::test
