#pragma once
// The languages of the CV as chips, with an input to add one more.

#include <gtkmm.h>

#include <functional>
#include <string>
#include <vector>

#include "async/lifetime.h"
#include "toolkit/text_field.h"

namespace vm::profile {

class LanguagesField : public Gtk::Box {
 public:
  // Edits `languages` in place and calls `onChanged` after each change.
  LanguagesField(std::vector<std::string>& languages, std::function<void()> onChanged);

  // Adds the trimmed input unless it is blank or already listed (exact
  // comparison); the input is emptied in every case.
  void _add();
  void remove(const std::string& language);
  // Shows the list as it is now.
  void refresh();

  TextField& input() { return input_; }
  Gtk::Button& addButton() { return add_; }

 private:
  std::vector<std::string>& languages_;
  std::function<void()> onChanged_;
  Gtk::FlowBox chips_;
  Gtk::Box inputRow_{Gtk::ORIENTATION_HORIZONTAL, 8};
  TextField input_;
  Gtk::Button add_;
  LifetimeOwner life_;
};

}  // namespace vm::profile
