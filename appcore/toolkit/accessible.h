#pragma once
// What assistive technology reads of a widget, where GTK cannot tell it from
// what the widget shows: names for icon-only controls, roles for boxes that act
// as buttons, the action that presses them, the selected tab of a bar, a busy
// state. Each call makes the widget's accessible object (GTK makes it only
// when asked).

#include <gtkmm.h>

#include <functional>
#include <string>

namespace vm {

// Reads what a scrolled window draws as showing, at any scroll position and
// however deep it sits (GTK 3 measures a widget against the nearest viewport
// in the coordinates of its own window, so everything inside an overlay, a
// flow box or a list, and the viewport itself once scrolled past its own
// height, would read as off screen). Also carries the busy state below. Once
// per process, before the first screen; later calls do nothing.
void readScrolledContentAsShown();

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

// The accessible object of a widget that is pressed as a button without being
// one (a tappable box): GTK's object for a container, plus the action that
// presses it, named "click" as GtkButton's. `canPress` says whether there is
// anything to press now (no action is offered otherwise); `press` presses it,
// as a click, Enter or Space would. A class hands this out from its
// get_accessible_vfunc, made once, and calls forgetWidget when it goes.
Glib::RefPtr<Atk::Object> pressableAccessible(Gtk::Widget& w, std::function<bool()> canPress,
                                              std::function<void()> press);
// Cuts an accessible object made above from its widget, which is going: a
// reader still holding it gets no action and no widget.
void forgetWidget(const Glib::RefPtr<Atk::Object>& accessible);

// Busy: readers hear that the widget works on something (the busy state).
void setAccessibleBusy(Gtk::Widget& w, bool busy);
bool accessibleBusy(const Gtk::Widget& w);

// Reads buttons of `button`'s type as tabs of a set, selected or not. The
// setting belongs to the type, so the button's class must have a type of its
// own (its constructor names one: Glib::ObjectBase("VmSomething")).
void readAsTab(Gtk::Button& button);
// The tab's selected state, as readers hear it.
void setTabSelected(Gtk::Button& button, bool selected);
bool tabSelected(const Gtk::Button& button);

}  // namespace vm
