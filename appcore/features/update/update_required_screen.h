#pragma once
// The blocking update notice: nothing dismisses it.

#include <gtkmm.h>

#include "app/app_config_store.h"

namespace vm {

class UpdateRequiredScreen : public Gtk::Box {
 public:
  explicit UpdateRequiredScreen(const AppConfigStore& config);
};

}  // namespace vm
