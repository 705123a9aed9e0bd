#pragma once
// The display as a user meets it: a program's window, what it shows, and key
// presses through the XTEST extension, so that they arrive as real input.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

struct _XDisplay;

namespace bench {

class XDisplay {
 public:
  using Window = unsigned long;

  XDisplay() = default;
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  ~XDisplay();

  // The display named by $DISPLAY, which must offer XTEST.
  bool open(std::string& error);

  // The largest mapped top-level window of process `pid`; 0 while it has none.
  Window windowOf(pid_t pid);

  // Gives the window the keyboard, as a click on it would.
  bool focus(Window window, std::string& error);

  // Ctrl+digit pressed and released on the focused window.
  bool pressCtrlDigit(int digit, std::string& error);

  // A fingerprint of what the window shows now; nullopt if it cannot be read.
  std::optional<uint64_t> picture(Window window);

 private:
  bool synced(const char* what, std::string& error);

  _XDisplay* display_ = nullptr;
};

}  // namespace bench
