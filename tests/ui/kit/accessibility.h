#pragma once
// The accessibility check every screen is held to. It reads the accessibility
// objects (ATK) below a widget in process, as a screen reader would get them
// over the bus; the tests run with NO_AT_BRIDGE=1, which only keeps them off
// the bus.
//
// A problem is reported, one line each with the path of roles and names that
// leads to it, for:
//  - a control (button, tab, text field, check box, switch, link, ...) or any
//    other object that takes the focus, without a name;
//  - an icon's word (a Material Icons ligature such as "person") read as a
//    name, description or text, or a label that draws one;
//  - an icon that is not decoration (it has a name, or takes the focus);
//  - a button, tab, check box, link or menu item without the accessible
//    action that presses it;
//  - a busy button (one that says so, or shows a turning ring) that still
//    takes presses, or does not say it is busy;
//  - on every scrolled window, scrolled to its end, half way and back to
//    the start: an object that is drawn but not reported as showing.
// Only what is on screen is read: hidden tabs and screens below the top wait
// until they are shown.

#include <gtkmm.h>

#include <string>
#include <vector>

namespace vm::test {

std::vector<std::string> accessibilityProblems(Gtk::Widget& root);

// Roles of the things a user presses (button, toggle, tab, radio, check box,
// link, menu item): each must offer the action that presses it.
bool isButtonLike(AtkRole role);

// The same problems, each also a test failure (prefixed with `what`).
std::vector<std::string> expectAccessible(Gtk::Widget& root, const std::string& what = "");

}  // namespace vm::test
