#pragma once
// What assistive technology reads of a widget, where GTK cannot tell it from
// what the widget shows: names for icon-only controls, roles for boxes that act
// as buttons, the selected tab of a bar. Each call makes the widget's
// accessible object (GTK makes it only when asked).

#include <gtkmm.h>

#include <string>

namespace vm {

void setAccessibleName(Gtk::Widget& w, const std::string& name);
// Read after the name: a field's error line, say. "" clears it.
void setAccessibleDescription(Gtk::Widget& w, const std::string& description);
void setAccessibleRole(Gtk::Widget& w, AtkRole role);
// Readers pass over `w`: it repeats what another object already says (a
// field's own label, which names the field).
void setAccessibleRedundant(Gtk::Widget& w);
// `label` names `w` (as a caption above a field does).
void setLabelledBy(Gtk::Widget& w, Gtk::Label& label);

// The first text a widget shows: its own if a label, else the first shown
// label's below it, in layout order; "" when none.
std::string firstShownText(Gtk::Widget& w);

// Reads buttons of `button`'s type as tabs of a set, selected or not. The
// setting belongs to the type, so the button's class must have a type of its
// own (its constructor names one: Glib::ObjectBase("VmSomething")).
void readAsTab(Gtk::Button& button);
// The tab's selected state, as readers hear it.
void setTabSelected(Gtk::Button& button, bool selected);
bool tabSelected(const Gtk::Button& button);

}  // namespace vm
