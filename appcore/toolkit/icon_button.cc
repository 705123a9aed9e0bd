#include "toolkit/icon_button.h"

#include "toolkit/accessible.h"
#include "toolkit/style.h"

namespace vm {

IconButton::IconButton(const std::string& icon, const std::string& accessibleName, std::function<void()> onPress,
                       double size)
    : icon_(icon, size) {
  addClass(*this, "icon-button");
  set_relief(Gtk::RELIEF_NONE);
  set_valign(Gtk::ALIGN_CENTER);
  add(icon_);
  icon_.show();
  set(icon, accessibleName);
  if (onPress) signal_clicked().connect(std::move(onPress));
}

void IconButton::set(const std::string& icon, const std::string& accessibleName) {
  icon_.set(icon);
  name_ = accessibleName;
  set_tooltip_text(accessibleName);
  setAccessibleName(*this, accessibleName);
  // The tooltip repeats the name; readers would say it twice.
  setAccessibleDescription(*this, "");
}

}  // namespace vm
