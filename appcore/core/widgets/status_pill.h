#pragma once
// A small fully rounded label in a status colour (the stylesheet's
// .status-pill): the colour at 12 % behind, an optional icon and the word in
// the colour itself.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

class StatusPill : public Gtk::Box {
 public:
  StatusPill(const std::string& label, Argb color, std::optional<std::string> icon = std::nullopt);
};

}  // namespace vm
