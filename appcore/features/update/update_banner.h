#pragma once
// Offers an optional update; takes no space otherwise.

#include <gtkmm.h>

namespace vm {

class UpdateBanner : public Gtk::Box {
 public:
  UpdateBanner();
};

}  // namespace vm
