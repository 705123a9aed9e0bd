#pragma once
// Notifications shown by the desktop (outside the window), sent through the
// running application.

#include <gtkmm.h>

#include <string>

namespace vm {

struct DesktopNotice {
  std::string id;      // a newer notice with the same id replaces the older
  std::string title;
  std::string body;
  std::string action;  // detailed action name run when the notice is clicked, "app.<name>"
};

// False when there is no registered application to send it through.
bool sendDesktopNotice(const DesktopNotice& notice);

// Whether the window holding `w` has the keyboard focus (false when it has none).
bool windowFocused(Gtk::Widget& w);

}  // namespace vm
