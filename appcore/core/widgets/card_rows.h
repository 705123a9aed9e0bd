#pragma once
// Rows that cards of settings and details are made of: a label with its value,
// a pressable row that leads somewhere, inset dividers between them, and the
// small pieces around them (icon buttons, tinted boxes, the version line).

#include <gtkmm.h>

#include <functional>
#include <optional>
#include <string>

#include "toolkit/ink_box.h"
#include "toolkit/style.h"

namespace vm {

// A column of rows with a thin divider between neighbours, inset from the start.
class RowList : public Gtk::Box {
 public:
  explicit RowList(int dividerInset = 52);
  // `row` is managed.
  void addRow(Gtk::Widget* row);
  int rowCount() const { return rows_; }

 private:
  int inset_;
  int rows_ = 0;
};

// An icon, the label on the left and the value aligned to the right end.
// With `labelShare`, the label takes that part of the width and the value the rest.
Gtk::Widget* infoRow(const std::string& label, const std::string& value, const std::string& icon = "",
                     Argb iconColor = 0xFF64748B, std::optional<double> labelShare = std::nullopt);

// A pressable row: leading icon, title, trailing icon. Named by its title.
InkBox* navRow(const std::string& icon, const std::string& title, const std::string& trailingIcon,
               std::function<void()> onPress, Argb iconColor = 0xFF1D4ED8, Argb trailingColor = 0xFF94A3B8,
               int iconSize = 20);

// A box tinted with a status colour (.tint-box): 10 % fill, a 1-pixel line at
// 30 %, corners of 18. `look` is a class of the stylesheet for its padding.
void tintBox(Gtk::Widget& box, Argb color, const std::string& look = "");

// A plain heading above a card.
Gtk::Label* groupHeading(const std::string& text);

// The centred small line "Velmora · versiya " and the version.
Gtk::Label* versionLine(const std::string& version);

// An outlined button in the refusal red: text, icon and a half-strength border
// (.destructive-outline).
void paintDestructiveOutline(Gtk::Widget& button);

}  // namespace vm
