#include "toolkit/after_frame.h"

namespace vm {

void afterNextFrame(Gtk::Widget& widget, std::function<void()> work) {
  // A tick runs in the update phase of the frame it belongs to; an idle added
  // there runs once that frame's paint is done.
  widget.add_tick_callback([&widget, work = std::move(work)](const Glib::RefPtr<Gdk::FrameClock>&) {
    Glib::signal_idle().connect_once(sigc::track_obj(work, widget));
    return false;
  });
}

}  // namespace vm
