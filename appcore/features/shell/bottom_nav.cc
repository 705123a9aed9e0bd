/*
 * Builds the bottom tab bar. Each NavButton stacks an icon pill over a label and paints a tinted
 * fill behind the pill, driven by its AnimationController. BottomNav lays the buttons out in equal
 * widths and reports clicks by index. A click only calls onSelect; the highlight moves when the
 * owner calls setSelected, which passes the choice on to every button.
 */
#include "features/shell/bottom_nav.h"

#include "toolkit/accessible.h"
#include "toolkit/curves.h"
#include "toolkit/style.h"

namespace vm::shell {

namespace {
constexpr Argb kSelected = 0xFF1D4ED8;
}

// A type of its own: readers hear the items as tabs, named by their labels.
NavButton::NavButton(const NavItem& item, bool selected)
    : Glib::ObjectBase("VmNavTab"), icon_(item.icon, 23), selected_(selected) {
  readAsTab(*this);
  addClass(*this, "vm-nav-item");
  set_relief(Gtk::RELIEF_NONE);
  set_can_focus(true);
  setAccessibleName(*this, item.label);
  setTabSelected(*this, selected);

  addClass(pill_, "vm-nav-pill");
  pill_.set_halign(Gtk::ALIGN_CENTER);
  pill_.pack_start(icon_, Gtk::PACK_SHRINK);
  // Connected before the default handler, so the fill is painted first and the icon is drawn over
  // it.
  pill_.signal_draw().connect(sigc::mem_fun(*this, &NavButton::drawPill), false);

  label_.set_text(item.label);
  addClass(label_, "vm-nav-label");

  column_.set_spacing(3);
  column_.set_valign(Gtk::ALIGN_CENTER);
  column_.pack_start(pill_, Gtk::PACK_SHRINK);
  column_.pack_start(label_, Gtk::PACK_SHRINK);
  add(column_);

  fill_.onTick = [this] { pill_.queue_draw(); };
  fill_.set(selected ? 1.0 : 0.0);
  if (selected) addClass(*this, "selected");
}

void NavButton::setSelected(bool selected) {
  // A repeated call with the same value leaves the class and the animation untouched.
  if (selected == selected_) return;
  selected_ = selected;
  setTabSelected(*this, selected);
  auto ctx = get_style_context();
  if (selected) {
    ctx->add_class("selected");
    fill_.forward(fill_.value());
  } else {
    ctx->remove_class("selected");
    fill_.reverse();
  }
}

bool NavButton::drawPill(const Cairo::RefPtr<Cairo::Context>& cr) {
  // The eased fill value sets the tint's strength: at 1 the pill is kSelected at 12% opacity, and
  // at 0 nothing is drawn.
  double t = curves::easeOut()(fill_.value());
  if (t <= 0) return false;
  setSourceColor(cr, kSelected.withOpacity(0.12 * t));
  roundedRect(cr, 0, 0, pill_.get_allocated_width(), pill_.get_allocated_height(), 14);
  cr->fill();
  // Returning false lets the box's own drawing go on.
  return false;
}

BottomNav::BottomNav(std::vector<NavItem> items, int selected, std::function<void(int)> onSelect) {
  addClass(*this, "vm-bottom-nav");
  setAccessibleRole(*this, ATK_ROLE_PAGE_TAB_LIST);
  set_homogeneous(true);
  set_size_request(-1, 66);
  for (size_t i = 0; i < items.size(); ++i) {
    auto* b = Gtk::manage(new NavButton(items[i], int(i) == selected));
    // i is copied into the handler so each button reports its own index.
    b->signal_clicked().connect([onSelect, i] { onSelect(int(i)); });
    pack_start(*b, Gtk::PACK_EXPAND_WIDGET);
    buttons_.push_back(b);
  }
  show_all();
}

void BottomNav::setSelected(int index) {
  // Every button is told, and at most the one at index ends up selected; an index out of range
  // clears them all.
  for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->setSelected(int(i) == index);
}

}  // namespace vm::shell
