/*
 * Builds rows for cards: RowList stacks rows with inset dividers, infoRow shows a label and its
 * value, and navRow makes a tappable row with a leading and a trailing icon. The other helpers add
 * style classes or a heading and a version label.
 */
#include "core/widgets/card_rows.h"

#include "toolkit/icon.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

void padRow(Gtk::Widget& row) {
  row.set_margin_start(16);
  row.set_margin_end(16);
  row.set_margin_top(14);
  row.set_margin_bottom(14);
}
}  // namespace

RowList::RowList(int dividerInset) : Gtk::Box(Gtk::ORIENTATION_VERTICAL), inset_(dividerInset) {}

void RowList::addRow(Gtk::Widget* row) {
  // Dividers go only between rows, none before the first, and start `inset_` from the start edge.
  if (rows_ > 0) {
    auto* divider = Gtk::manage(new Gtk::Separator());
    divider->set_margin_start(inset_);
    pack_start(*divider, Gtk::PACK_SHRINK);
  }
  pack_start(*Gtk::manage(row), Gtk::PACK_SHRINK);
  ++rows_;
}

Gtk::Widget* infoRow(const std::string& label, const std::string& value, const std::string& icon, Argb iconColor,
                     std::optional<double> labelShare) {
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
  padRow(*row);
  if (!icon.empty()) row->pack_start(*Gtk::manage(new Icon(icon, 20, iconColor)), Gtk::PACK_SHRINK);
  auto* name = Gtk::manage(new Gtk::Label(label));
  addClass(*name, "body-medium");
  name->set_xalign(0);
  name->set_line_wrap(true);
  auto* shown = Gtk::manage(new Gtk::Label(value));
  addClass(*shown, "title-small");
  shown->set_xalign(1);
  shown->set_justify(Gtk::JUSTIFY_RIGHT);
  shown->set_line_wrap(true);
  shown->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  shown->set_selectable(false);
  if (labelShare) {
    // Two parts in proportion: a grid of equal columns, the label spanning its share.
    auto* grid = Gtk::manage(new Gtk::Grid());
    grid->set_column_homogeneous(true);
    grid->set_column_spacing(12);
    // The share is rounded to fifths: 0.6 gives int(3.5) = 3 label columns, leaving 2 for the
    // value.
    int labelCols = int(*labelShare * 5 + 0.5);
    name->set_hexpand(true);
    shown->set_hexpand(true);
    grid->attach(*name, 0, 0, labelCols, 1);
    grid->attach(*shown, labelCols, 0, 5 - labelCols, 1);
    row->pack_start(*grid, Gtk::PACK_EXPAND_WIDGET);
  } else {
    // Without a share the label keeps its natural width and the value takes the rest of the row.
    row->pack_start(*name, Gtk::PACK_SHRINK);
    row->pack_start(*shown, Gtk::PACK_EXPAND_WIDGET);
  }
  row->show_all();
  return row;
}

InkBox* navRow(const std::string& icon, const std::string& title, const std::string& trailingIcon,
               std::function<void()> onPress, Argb iconColor, Argb trailingColor, int iconSize) {
  // A radius of 0 keeps the ink square, to suit rows that fill the card's width.
  auto* ink = Gtk::manage(new InkBox(0));
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
  padRow(*row);
  row->pack_start(*Gtk::manage(new Icon(icon, iconSize, iconColor)), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label(title));
  addClass(*text, "title-small");
  text->set_xalign(0);
  text->set_ellipsize(Pango::ELLIPSIZE_END);
  row->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  row->pack_start(*Gtk::manage(new Icon(trailingIcon, iconSize, trailingColor)), Gtk::PACK_SHRINK);
  ink->add(*row);
  ink->setOnTap(std::move(onPress));
  // The row's accessible name is its title, since the icons carry no text.
  ink->get_accessible()->set_name(title);
  ink->show_all();
  return ink;
}

// The style classes go on before the tone is applied to the box.
void tintBox(Gtk::Widget& box, Argb color, const std::string& look) {
  addClass(box, "tint-box");
  if (!look.empty()) addClass(box, look);
  setTone(box, color);
}

Gtk::Label* groupHeading(const std::string& text) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  addClass(*label, "title-small");
  label->set_xalign(0);
  label->set_margin_start(4);
  label->set_margin_bottom(8);
  return label;
}

Gtk::Label* versionLine(const std::string& version) {
  auto* label = Gtk::manage(new Gtk::Label("Velmora \u00B7 versiya " + version));
  addClass(*label, "body-small");
  label->set_halign(Gtk::ALIGN_CENTER);
  return label;
}

// The outline style comes only from the CSS class.
void paintDestructiveOutline(Gtk::Widget& button) { addClass(button, "destructive-outline"); }

}  // namespace vm
