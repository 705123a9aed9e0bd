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
// Marks an irreversible action (delete, sign out): Enter never presses it,
// only a deliberate press, by Tab and Space or the mouse.
void markDestructiveAction(Gtk::Button& button);
// In `scope`, Enter in a one-line field moves on to the next control instead
// of pressing a default action (a long form, where a slip of Enter would send it).
void markEnterMovesOn(Gtk::Widget& scope);

// Presses the shown, enabled default action of the screen or modal holding
// `from`. Returns whether one was pressed.
bool activateDefaultAction(Gtk::Widget& from);
// The same, looking only below `scope`.
bool activateDefaultActionIn(Gtk::Widget& scope);

}  // namespace vm
