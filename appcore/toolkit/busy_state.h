#pragma once
// A control at work on its press (a request runs): it takes no presses, so it
// is insensitive, readers hear it busy, and it carries the "busy" class. When
// it is done it is as sensitive as before, and the focus it had comes back to
// it unless the user has gone elsewhere meanwhile. How it looks while busy (a
// ring, its kept size) is the control's own.

#include <gtkmm.h>

namespace vm {

void markBusy(Gtk::Widget& w, bool busy);

}  // namespace vm
