#pragma once
// Pressing as a screen reader does against pressing with the mouse. For a
// sample of a screen's button-like objects (buttons, tabs, check boxes,
// pressable cards...), each is pressed once through its accessible action and
// once by a click, each time on the screen opened afresh over a fresh service,
// and the two must end the same way.

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

namespace vm::test {

struct PressProbe {
  // Opens the screen afresh and returns the window that shows it; what it
  // needs lives until the next call. The screen is read once `outcome`
  // stops changing.
  std::function<Gtk::Window&()> open;
  // How things stand, in words: what a press changed shows here.
  std::function<std::string()> outcome;
};

// The shown, sensitive, named button-like objects below `root`, in tree order.
std::vector<AtkObject*> pressableObjects(Gtk::Widget& root);

// Where the action and the click of a sampled object ended differently, or
// the action would not press. `samples` objects spread over the screen, with
// at least one pressable box among them when the screen has one.
std::vector<std::string> pressProblems(const PressProbe& probe, size_t samples = 2);

}  // namespace vm::test
