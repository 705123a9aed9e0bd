#pragma once
// A dialog that asks for one line of text.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "async/task.h"

namespace vm {

struct PromptSpec {
  std::string title;
  std::string message;
  std::string hint;
  std::string icon;     // leading icon of the field; none when empty
  std::string initial;  // the field's text to start with
  std::string confirm;  // the confirming button's label
  std::string cancel = "Bekor qilish";
};

// The trimmed text when confirmed (the button or Enter); nothing when
// cancelled or closed any other way.
Task<std::optional<std::string>> askForText(Gtk::Widget& from, PromptSpec prompt);

}  // namespace vm
