/*
 * Builds an icon-only button around an Icon it owns, keeping glyph, tooltip and accessible name in
 * step through set. withBadge wraps the button once in an overlay holding a hidden label; setBadge
 * and badge then show, hide and read that label, and before withBadge has run they do nothing or
 * answer nothing.
 */
#include "toolkit/icon_button.h"

#include "toolkit/accessible.h"
#include "toolkit/style.h"

namespace vm {

namespace {
// Used as the button's top and end margins, so the button sits that far in from the overlay's
// corner where the badge is aligned.
constexpr int kBadgeOverhang = 3;  // the badge reaches this far past the corner
}  // namespace

IconButton::IconButton(const std::string& icon, const std::string& accessibleName, std::function<void()> onPress,
                       double size, std::optional<Argb> color)
    : icon_(icon, size, color) {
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

Gtk::Widget& IconButton::withBadge(int side) {
  // A later call returns the same overlay and ignores `side`, since the button can have only one
  // parent.
  if (badgeFrame_) return *badgeFrame_;
  addClass(*this, "badge-button");
  set_size_request(side, side);
  set_margin_top(kBadgeOverhang);
  set_margin_end(kBadgeOverhang);
  badgeFrame_ = Gtk::manage(new Gtk::Overlay());
  badgeFrame_->set_valign(Gtk::ALIGN_CENTER);
  badgeFrame_->add(*this);
  badge_ = Gtk::manage(new Gtk::Label());
  badge_->set_halign(Gtk::ALIGN_END);
  badge_->set_valign(Gtk::ALIGN_START);
  addClass(*badge_, "unread-badge");
  // Keeps show_all_children below from showing an empty badge; only setBadge makes it visible.
  badge_->set_no_show_all(true);
  badgeFrame_->add_overlay(*badge_);
  // Presses landing on the badge reach the button beneath it.
  badgeFrame_->set_overlay_pass_through(*badge_, true);
  badgeFrame_->show_all_children();
  return *badgeFrame_;
}

void IconButton::setBadge(const std::optional<std::string>& text) {
  if (!badge_) return;
  badge_->set_visible(text.has_value());
  if (text) badge_->set_text(*text);
}

std::optional<std::string> IconButton::badge() const {
  if (!badge_ || !badge_->get_visible()) return std::nullopt;
  return std::string(badge_->get_text());
}

}  // namespace vm
