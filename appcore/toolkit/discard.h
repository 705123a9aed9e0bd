#pragma once
// Taking managed widgets away for good. gtkmm deletes a managed widget only
// when its parent goes; one removed from a live parent stays alive, with its
// timers and pending work. These take it out now and delete it on the next
// turn, so it may be asked from inside the widget's own handlers.

#include <gtkmm.h>

namespace vm {

// `w` must be managed (Gtk::manage) and not a member of another object.
void discard(Gtk::Widget& w);
// Every child of `c`; all must be managed.
void discardChildren(Gtk::Container& c);

}  // namespace vm
