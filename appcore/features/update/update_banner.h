#pragma once
// Offers an optional update; takes no space otherwise.

#include <gtkmm.h>

#include "app/app_config_store.h"

namespace vm {

class UpdateBanner : public Gtk::Box {
 public:
  explicit UpdateBanner(const AppConfigStore& config);
};

}  // namespace vm
