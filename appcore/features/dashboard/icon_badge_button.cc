#include "features/dashboard/icon_badge_button.h"

#include "features/dashboard/dashboard_format.h"
#include "toolkit/style.h"

namespace vm::dashboard {

namespace {
constexpr int kOverhang = 3;  // the badge reaches this far past the corner
}  // namespace

IconBadgeButton::IconBadgeButton(const std::string& icon, const std::string& name, std::function<void()> onPress)
    : icon_(icon, 22) {
  addClass(button_, "icon-button");
  addClass(button_, "badge-button");
  button_.set_relief(Gtk::RELIEF_NONE);
  button_.set_size_request(44, 44);
  button_.set_margin_top(kOverhang);
  button_.set_margin_end(kOverhang);
  button_.add(icon_);
  button_.get_accessible()->set_name(name);
  button_.set_tooltip_text(name);
  if (onPress) button_.signal_clicked().connect(std::move(onPress));
  add(button_);

  badge_.set_halign(Gtk::ALIGN_END);
  badge_.set_valign(Gtk::ALIGN_START);
  addClass(badge_, "unread-badge");
  badge_.set_no_show_all(true);
  add_overlay(badge_);
  set_overlay_pass_through(badge_, true);
  show_all_children();
}

void IconBadgeButton::setCount(int64_t count) {
  auto text = unreadBadgeText(count);
  badge_.set_visible(text.has_value());
  if (text) badge_.set_text(*text);
}

std::optional<std::string> IconBadgeButton::badge() const {
  if (!badge_.get_visible()) return std::nullopt;
  return std::string(badge_.get_text());
}

}  // namespace vm::dashboard
