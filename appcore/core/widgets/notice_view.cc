/*
 * Lays out the notice. The outer box centres itself, expands, and holds one inner column of a
 * tinted badge with the icon, a centred wrapping title and the optional text. Subclasses append
 * below them through column().
 */
#include "core/widgets/notice_view.h"

#include "core/widgets/text_role.h"
#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

NoticeView::NoticeView(const std::string& icon, Argb color, const std::string& title,
                       std::optional<std::string> text)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_CENTER);
  set_hexpand(true);
  set_vexpand(true);
  set_border_width(32);

  auto* badge = Gtk::manage(new Gtk::Box());
  addClass(*badge, "notice-badge");
  setTone(*badge, color);
  badge->set_halign(Gtk::ALIGN_CENTER);
  badge->pack_start(*Gtk::manage(new Icon(icon, 36)), Gtk::PACK_SHRINK);
  column_.pack_start(*badge, Gtk::PACK_SHRINK);

  auto* heading = roleLabel(title, TextRole::titleMedium, true);
  heading->set_margin_top(16);
  // Capping the width in characters, 40 for the title and 48 for the text, makes long lines wrap
  // rather than widen the notice.
  heading->set_max_width_chars(40);
  column_.pack_start(*heading, Gtk::PACK_SHRINK);

  if (text) {
    auto* line = roleLabel(*text, TextRole::bodyMedium, true);
    line->set_margin_top(4);
    line->set_max_width_chars(48);
    column_.pack_start(*line, Gtk::PACK_SHRINK);
  }
  pack_start(column_, Gtk::PACK_SHRINK);
  // Widgets that subclasses add after this show_all must be shown themselves, as ErrorView's retry
  // button is.
  show_all();
}

}  // namespace vm
