#include "core/widgets/app_card.h"

namespace vm {

AppCard::AppCard(Gtk::Widget* child, std::optional<int> padding, std::function<void()> onTap,
                 std::optional<Argb> color)
    : InkBox(kRadius), child_(child) {
  // .vm-card: background, the theme's line (half strength in dark) and the radius.
  addClass(*this, "vm-card");
  if (color) setWidgetCss(*this, "background-color: " + color->css() + ";");
  if (child_) {
    int p = padding.value_or(0);
    child_->set_margin_start(p);
    child_->set_margin_end(p);
    child_->set_margin_top(p);
    child_->set_margin_bottom(p);
    add(*Gtk::manage(child_));
    child_->show();
  }
  if (onTap) setOnTap(std::move(onTap));
}

}  // namespace vm
