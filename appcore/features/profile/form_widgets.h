#pragma once
// The CV form's building blocks: section cards, rows of parts, text fields
// bound to a form key, reference dropdowns, date fields, the gender choice
// and the status line.

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/models/cv_profile.h"
#include "features/profile/cv_fields.h"
#include "toolkit/text_field.h"

namespace vm {

// A card with an icon and a title, an optional control at the end of the
// title row, then `rows` one under the other. All widgets are managed.
Gtk::Widget* formSection(const std::string& icon, const std::string& title, std::vector<Gtk::Widget*> rows,
                         Gtk::Widget* control = nullptr);

// One row of widgets sharing the width by their parts (2 and 3 give 2/5 and 3/5).
Gtk::Widget* partsRow(std::vector<std::pair<Gtk::Widget*, int>> parts);
// One row of widgets of equal widths.
Gtk::Widget* equalRow(std::vector<Gtk::Widget*> widgets);

// "Holat: " and the status word, in the status colour, on its tint.
Gtk::Widget* statusChip(ProfileStatus status);

// The small caption above a field that is not typed into.
Gtk::Label* fieldCaption(const std::string& text);

// A text field bound to one form key: one line (a floating label) or several
// (the caption stays above the first line). Required fields carry " *".
class CvTextField : public Gtk::Box {
 public:
  CvTextField(const CvFieldRule& rule, const std::string& initial);

  const CvFieldRule& rule() const { return rule_; }
  std::string text() const;
  void setText(const std::string& text);
  // "Majburiy" under a required field that is blank; returns whether it passed.
  bool validate();
  void setError(std::optional<std::string> error);
  std::optional<std::string> error() const;
  void focus();
  // The one-line entry, or nullptr for a field of several lines.
  Gtk::Entry* entry() { return line_ ? &line_->entry() : nullptr; }
  Gtk::TextView* textView() { return view_; }

 private:
  const CvFieldRule& rule_;
  TextField* line_ = nullptr;
  Gtk::TextView* view_ = nullptr;
  Gtk::Label* multiError_ = nullptr;
  std::optional<std::string> multiErrorText_;
};

// A choice from a reference list. Shows the held id's name once the list has
// it; otherwise the hint ("Tanlang", or "Avval yuqorisini tanlang" while disabled).
class RefDropdown : public Gtk::Box {
 public:
  RefDropdown(const std::string& label, std::function<void(int64_t)> onChoose);

  void setItems(const std::vector<NamedRef>& items);
  void setHeld(std::optional<int64_t> id);
  void setEnabled(bool enabled);

  std::string shownText() const { return value_.get_text(); }
  bool enabled() const { return enabled_; }
  Gtk::Button& button() { return button_; }
  // Picks the entry named `name` as a user would; false when there is none.
  bool choose(const std::string& name);

 private:
  void refresh();
  void open();

  std::function<void(int64_t)> onChoose_;
  std::vector<NamedRef> items_;
  std::optional<int64_t> held_;
  bool enabled_ = true;
  Gtk::Button button_;
  Gtk::Label caption_;
  Gtk::Label value_;
  Gtk::Popover* popover_ = nullptr;
};

// A date shown exactly as held, or "Tanlang"; a press asks for a new one.
class DateField : public Gtk::Box {
 public:
  DateField(const std::string& label, std::function<void()> onPress);
  void setHeld(const std::optional<std::string>& text);
  std::string shownText() const { return value_.get_text(); }
  Gtk::Button& button() { return button_; }

 private:
  Gtk::Button button_;
  Gtk::Label caption_;
  Gtk::Label value_;
};

// "Erkak" or "Ayol"; any other held value highlights neither.
class GenderSelector : public Gtk::Box {
 public:
  explicit GenderSelector(std::function<void(const std::string&)> onChoose);
  void setHeld(const std::optional<std::string>& value);
  // The value shown as chosen, if any.
  std::optional<std::string> highlighted() const { return held_; }

 private:
  struct Option {
    std::string value;
    Gtk::ToggleButton* button;
  };
  std::vector<Option> options_;
  std::optional<std::string> held_;
  bool syncing_ = false;
  std::function<void(const std::string&)> onChoose_;
};

}  // namespace vm
