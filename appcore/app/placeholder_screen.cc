/*
 * Gives a route a titled screen whose body is an empty box.
 */
#include "app/placeholder_screen.h"

namespace vm {

PlaceholderScreen::PlaceholderScreen(const std::string& title) : Screen(title) {
  setBody(*Gtk::manage(new Gtk::Box()));
}

}  // namespace vm
