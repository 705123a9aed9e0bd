#pragma once
// The signed-in scenario: a stored token the demo service accepts, and the
// home shell's five tabs opened one after another with Ctrl+1..Ctrl+5.

#include <cstdint>
#include <string>

#include "child.h"
#include "x_display.h"

namespace bench {

// Writes the token where the client keeps it without a keyring:
// <dataHome>/com.velmora.velmora/preferences.json, valid for 30 more days.
bool storeToken(const fs::path& dataHome, const std::string& token, std::string& error);

// Whether the token is still stored: a client whose token was refused forgets it.
bool tokenKept(const fs::path& dataHome, const std::string& token);

struct TabTiming {
  int homeMs;  // from the first frame until the home shell is sure to show
  int tabMs;   // from one tab's key press to the next
};

// Presses Ctrl+1..Ctrl+5 on the program's window, in turn. Fails when a tab
// changes nothing in the window: the keys did not reach the home shell.
bool openAllTabs(Child& child, XDisplay& display, int64_t firstFrameUs, TabTiming timing, std::string& error);

}  // namespace bench
