#include "features/notifications/notification_tile.h"

#include "core/widgets/text_role.h"
#include "features/notifications/notification_style.h"
#include "toolkit/icon.h"

namespace vm {

namespace {
constexpr Argb kUnread = 0xFF1D4ED8;

// The type's icon on a square tinted with its colour.
class TintedIcon : public Gtk::Box {
 public:
  TintedIcon(const std::string& icon, Argb color) : color_(color), icon_(icon, 22, color) {
    set_app_paintable(true);
    set_size_request(44, 44);
    set_valign(Gtk::ALIGN_START);
    pack_start(icon_, Gtk::PACK_EXPAND_WIDGET);
  }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    roundedRect(cr, 0, 0, get_allocated_width(), get_allocated_height(), 12);
    setSourceColor(cr, color_.withOpacity(0.12));
    cr->fill();
    return Gtk::Box::on_draw(cr);
  }

 private:
  Argb color_;
  Icon icon_;
};

class UnreadDot : public Gtk::DrawingArea {
 public:
  UnreadDot() {
    set_size_request(9, 9);
    set_valign(Gtk::ALIGN_CENTER);
  }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    cr->arc(get_allocated_width() / 2.0, get_allocated_height() / 2.0, 4.5, 0, 2 * M_PI);
    setSourceColor(cr, kUnread);
    cr->fill();
    return true;
  }
};

Gtk::Widget* tileContent(const AppNotification& n) {
  auto style = notificationStyle(n.type);
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
  row->pack_start(*Gtk::manage(new TintedIcon(style.icon, style.color)), Gtk::PACK_SHRINK);

  auto* text = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
  auto* titleRow = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 8));
  auto* title = roleLabel(n.title, TextRole::titleSmall);
  title->set_line_wrap(true);
  title->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  titleRow->pack_start(*title, Gtk::PACK_EXPAND_WIDGET);
  if (n.unread()) titleRow->pack_end(*Gtk::manage(new UnreadDot()), Gtk::PACK_SHRINK);
  text->pack_start(*titleRow, Gtk::PACK_SHRINK);

  auto* body = roleLabel(n.body, TextRole::bodyMedium);
  body->set_line_wrap(true);
  body->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  text->pack_start(*body, Gtk::PACK_SHRINK);
  if (n.createdAt) {
    auto* date = roleLabel(*n.createdAt, TextRole::bodySmall);
    date->get_style_context()->add_class("vm-notification-date");
    text->pack_start(*date, Gtk::PACK_SHRINK);
  }
  row->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  return row;
}
}  // namespace

NotificationTile::NotificationTile(const AppNotification& n, std::function<void()> onTap)
    : AppCard(tileContent(n), 14, std::move(onTap)), unread_(n.unread()) {
  if (unread_) get_style_context()->add_class("vm-notification-unread");
  get_accessible()->set_name(n.title);
  show_all();
}

}  // namespace vm
