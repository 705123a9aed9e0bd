#pragma once
// The dialog that asks why the user objects to a result.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "async/task.h"

namespace vm {

// The text with surrounding white space removed when "Yuborish" is pressed;
// nothing when cancelled or closed any other way.
Task<std::optional<std::string>> askObjectionText(Gtk::Widget& from);

}  // namespace vm
