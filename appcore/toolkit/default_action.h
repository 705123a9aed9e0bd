#pragma once
// The button Enter presses in a form or a dialog when the focused control
// does nothing with Enter itself: one marked button per screen or modal.

#include <gtkmm.h>

namespace vm {

// Marks `button` as what Enter presses on its screen or in its modal.
void markDefaultAction(Gtk::Button& button);
bool isDefaultAction(Gtk::Widget& widget);
// Marks `w` as a place with a default action of its own (a dialog, a sheet).
void markDefaultScope(Gtk::Widget& w);

// Presses the shown, enabled default action of the screen or modal holding
// `from`. Returns whether one was pressed.
bool activateDefaultAction(Gtk::Widget& from);
// The same, looking only below `scope`.
bool activateDefaultActionIn(Gtk::Widget& scope);

}  // namespace vm
