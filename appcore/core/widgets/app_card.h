#pragma once
// The program's card: the theme's card colour (or a given one), a thin line
// round it, corner radius 18. With a tap action the whole card reacts to a
// press with Material ink and can be activated from the keyboard.

#include <gtkmm.h>

#include <functional>
#include <optional>

#include "toolkit/ink_box.h"
#include "toolkit/style.h"

namespace vm {

class AppCard : public InkBox {
 public:
  static constexpr double kRadius = 18;

  // `child` is managed; `padding` is the inner spacing on every side (none when absent).
  explicit AppCard(Gtk::Widget* child, std::optional<int> padding = std::nullopt,
                   std::function<void()> onTap = {}, std::optional<Argb> color = std::nullopt);

  Gtk::Widget* child() const { return child_; }

 private:
  Gtk::Widget* child_;
};

}  // namespace vm
