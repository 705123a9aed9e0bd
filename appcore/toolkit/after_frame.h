#pragma once
// Work that the first frame need not wait for: run it just after the widget's
// window has drawn its next frame.

#include <gtkmm.h>

#include <functional>

namespace vm {

// Runs `work` once, in an idle after the next frame of the widget's window is
// out; never if the widget goes first.
void afterNextFrame(Gtk::Widget& widget, std::function<void()> work);

// The same for a plain GTK widget, usable before gtkmm is set up; "goes" is
// its last reference going.
void afterNextFrame(GtkWidget* widget, std::function<void()> work);

}  // namespace vm
