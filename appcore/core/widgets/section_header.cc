/*
 * Heading row: the title expands and ellipsizes, so it gives up space to the action button packed
 * at the end.
 */
#include "core/widgets/section_header.h"

#include "core/widgets/text_role.h"

namespace vm {

SectionHeader::SectionHeader(const std::string& title, std::optional<std::string> actionLabel,
                             std::function<void()> onAction)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8) {
  set_margin_top(8);
  set_margin_bottom(12);
  title_ = roleLabel(title, TextRole::titleLarge);
  title_->set_ellipsize(Pango::ELLIPSIZE_END);
  title_->set_valign(Gtk::ALIGN_CENTER);
  pack_start(*title_, Gtk::PACK_EXPAND_WIDGET);
  if (actionLabel) {
    // The button is created only when a label is given, and it has no icon.
    action_ = Gtk::manage(new AppButton(AppButton::Kind::text, *actionLabel, "", std::move(onAction)));
    pack_end(*action_, Gtk::PACK_SHRINK);
  }
  show_all();
}

}  // namespace vm
