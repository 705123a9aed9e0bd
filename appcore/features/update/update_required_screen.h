#pragma once
// The blocking update notice: nothing dismisses it.

#include <gtkmm.h>

namespace vm {

class UpdateRequiredScreen : public Gtk::Box {
 public:
  UpdateRequiredScreen();
};

}  // namespace vm
