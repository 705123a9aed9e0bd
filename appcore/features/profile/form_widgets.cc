/*
 * Builds the CV form's widgets. There are free helpers that wrap rows into section cards and share
 * a row's width, plus four field classes. CvTextField wraps either a floating-label entry or a
 * multi-line text view behind one text, error and focus interface. RefDropdown and DateField are
 * buttons styled as fields that show a caption over a value. RefDropdown only reports a chosen id,
 * and the owner must call setHeld to show it. GenderSelector keeps its two toggle buttons in step
 * with the held value.
 */
#include "features/profile/form_widgets.h"

#include <algorithm>

#include "app/theme/app_spacing.h"
#include "core/widgets/card_rows.h"
#include "core/utils/text.h"
#include "core/widgets/app_card.h"
#include "core/widgets/text_role.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

// The icon colour of a gender option that is not chosen.
constexpr Argb kHintGrey = 0xFF64748B;
constexpr const char* kRequired = "Majburiy";
constexpr const char* kChoose = "Tanlang";
// Shown in place of "Tanlang" while a dropdown is disabled, i.e. until the field it depends on has
// a value.
constexpr const char* kChooseAbove = "Avval yuqorisini tanlang";

// The filled look of a text field, for the fields that open a picker.
void fieldSurface(Gtk::Widget& w) { addClass(w, "field-surface"); }

void captionStyle(Gtk::Label& l) {
  l.set_xalign(0);
  addClass(l, "field-caption");
}

// The value, or the grey of a field not chosen yet.
void valueStyle(Gtk::Label& l, bool muted) {
  l.set_xalign(0);
  l.set_ellipsize(Pango::ELLIPSIZE_END);
  addClass(l, "field-value");
  // The same label is restyled on every refresh, so "unset" has to be removed once a value
  // appears, not only added.
  if (muted)
    addClass(l, "unset");
  else
    l.get_style_context()->remove_class("unset");
}

// Caption over value, with a trailing icon: the inside of a picker field.
Gtk::Widget* pickerContent(Gtk::Label& caption, Gtk::Label& value, const std::string& icon) {
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::md));
  auto* col = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
  col->set_valign(Gtk::ALIGN_CENTER);
  col->pack_start(caption, Gtk::PACK_SHRINK);
  col->pack_start(value, Gtk::PACK_SHRINK);
  row->pack_start(*col, Gtk::PACK_EXPAND_WIDGET);
  auto* glyph = Gtk::manage(new Icon(icon, 22));
  addClass(*glyph, "vm-field-icon");
  row->pack_end(*glyph, Gtk::PACK_SHRINK);
  return row;
}

}  // namespace

Gtk::Widget* formSection(const std::string& icon, const std::string& title, std::vector<Gtk::Widget*> rows,
                         Gtk::Widget* control) {
  auto* col = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md));
  auto* head = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm + 2));
  // The 36-pixel height gives the title row the same height whether or not a control sits at its
  // end.
  head->set_size_request(-1, 36);
  auto* glyph = Gtk::manage(new Icon(icon, 20, palette::kBlue));
  head->pack_start(*glyph, Gtk::PACK_SHRINK);
  auto* label = roleLabel(title, TextRole::titleMedium);
  label->set_xalign(0);
  label->set_ellipsize(Pango::ELLIPSIZE_END);
  head->pack_start(*label, Gtk::PACK_EXPAND_WIDGET);
  if (control) {
    control->set_valign(Gtk::ALIGN_CENTER);
    head->pack_end(*control, Gtk::PACK_SHRINK);
  }
  col->pack_start(*head, Gtk::PACK_SHRINK);
  for (auto* r : rows) col->pack_start(*r, Gtk::PACK_SHRINK);
  // The contents are shown before the card takes ownership of them.
  col->show_all();
  return Gtk::manage(new AppCard(col, spacing::lg));
}

Gtk::Widget* partsRow(std::vector<std::pair<Gtk::Widget*, int>> parts) {
  auto* grid = Gtk::manage(new Gtk::Grid());
  // The columns all have equal widths, so a span sets a widget's share of the row. For example,
  // spans 2 and 3 fill columns 0..1 and 2..4, giving 2/5 and 3/5.
  grid->set_column_homogeneous(true);
  grid->set_column_spacing(spacing::md);
  int at = 0;
  for (auto& [w, span] : parts) {
    w->set_hexpand(true);
    grid->attach(*w, at, 0, span, 1);
    at += span;
  }
  return grid;
}

Gtk::Widget* equalRow(std::vector<Gtk::Widget*> widgets) {
  std::vector<std::pair<Gtk::Widget*, int>> parts;
  // A span of 1 for each widget gives n equal columns.
  for (auto* w : widgets) parts.emplace_back(w, 1);
  return partsRow(std::move(parts));
}

Gtk::Widget* statusChip(ProfileStatus status) {
  Argb c = profileStatusColor(status);
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm));
  tintBox(*box, c, "status-chip");
  box->pack_start(*Gtk::manage(new Icon(std::string(profileStatusIcon(status)), 20)), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label("Holat: " + std::string(profileStatusLabel(status))));
  text->set_xalign(0);
  setTextLook(*text, 14, 700);
  box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  box->show_all();
  return box;
}

Gtk::Label* fieldCaption(const std::string& text) {
  auto* l = Gtk::manage(new Gtk::Label(text));
  captionStyle(*l);
  return l;
}

// ---- CvTextField

CvTextField::CvTextField(const CvFieldRule& rule, const std::string& initial)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), rule_(rule) {
  // The " *" goes into the visible label only. The multi-line view's accessible name uses the
  // plain rule.label.
  const std::string label = std::string(rule.label) + (rule.required ? " *" : "");
  if (rule.lines <= 1) {
    line_ = Gtk::manage(new TextField(label));
    auto& e = line_->entry();
    // The input purpose only hints at the kind of on-screen keyboard. It does not limit what can
    // be typed.
    switch (rule.kind) {
      case InputKind::email: e.set_input_purpose(Gtk::INPUT_PURPOSE_EMAIL); break;
      case InputKind::phone: e.set_input_purpose(Gtk::INPUT_PURPOSE_PHONE); break;
      case InputKind::number: e.set_input_purpose(Gtk::INPUT_PURPOSE_NUMBER); break;
      case InputKind::text: break;
    }
    e.set_text(initial);
    // A hint that is an empty string connects nothing, so the field never shows a placeholder.
    if (*rule.hint) {
      // The hint shows once the label has floated away, as long as the field is empty.
      const std::string hint = rule.hint;
      e.property_is_focus().signal_changed().connect(
          [&e, hint] { e.set_placeholder_text(e.property_is_focus() ? hint : ""); });
    }
    pack_start(*line_, Gtk::PACK_SHRINK);
  } else {
    auto* surface = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
    addClass(*surface, "vm-field");
    addClass(*surface, "text-area-field");
    auto* caption = fieldCaption(label);
    surface->pack_start(*caption, Gtk::PACK_SHRINK);
    view_ = Gtk::manage(new Gtk::TextView());
    view_->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
    // With tabs not accepted, Tab moves focus out of the text area instead of inserting a tab
    // character.
    view_->set_accepts_tab(false);
    view_->get_buffer()->set_text(initial);
    // The height is 22 pixels for each line the rule asks for; for example, 4 lines request 88
    // pixels.
    view_->set_size_request(-1, 22 * rule.lines);
    setTextLook(*view_, 15, 400);
    view_->get_accessible()->set_name(rule.label);
    surface->pack_start(*view_, Gtk::PACK_SHRINK);
    pack_start(*surface, Gtk::PACK_SHRINK);
    multiError_ = Gtk::manage(new Gtk::Label());
    addClass(*multiError_, "vm-field-error-text");
    multiError_->set_xalign(0);
    multiError_->set_margin_start(16);
    multiError_->set_margin_top(6);
    // no_show_all keeps the show_all below from revealing an empty error line. Only setError shows
    // it.
    multiError_->set_no_show_all(true);
    pack_start(*multiError_, Gtk::PACK_SHRINK);
  }
  show_all();
}

// Exactly one of line_ and view_ is set by the constructor, and it decides where text is read
// from.
std::string CvTextField::text() const { return line_ ? line_->text() : std::string(view_->get_buffer()->get_text()); }

void CvTextField::setText(const std::string& text) {
  if (line_)
    line_->setText(text);
  else
    view_->get_buffer()->set_text(text);
}

bool CvTextField::validate() {
  // A field that is not required always passes and has its error cleared. A required field filled
  // only with spaces fails.
  bool ok = !rule_.required || !trimmed(text()).empty();
  setError(ok ? std::nullopt : std::optional<std::string>(kRequired));
  return ok;
}

void CvTextField::setError(std::optional<std::string> error) {
  if (line_) {
    line_->setError(std::move(error));
    return;
  }
  // The text is kept because a multi-line field has no widget to read the error back from.
  multiErrorText_ = std::move(error);
  if (multiErrorText_) {
    multiError_->set_text(*multiErrorText_);
    multiError_->show();
  } else {
    multiError_->hide();
  }
}

std::optional<std::string> CvTextField::error() const { return line_ ? line_->error() : multiErrorText_; }

void CvTextField::focus() {
  if (line_)
    line_->entry().grab_focus();
  else
    view_->grab_focus();
}

// ---- RefDropdown

RefDropdown::RefDropdown(const std::string& label, std::function<void(int64_t)> onChoose)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), onChoose_(std::move(onChoose)) {
  caption_.set_text(label);
  captionStyle(caption_);
  fieldSurface(button_);
  // The content box takes caption_ and value_ as its children, so both labels are shown inside the
  // button.
  button_.add(*pickerContent(caption_, value_, "arrow_drop_down"));
  button_.signal_clicked().connect([this] { open(); });
  pack_start(button_, Gtk::PACK_SHRINK);
  refresh();
  show_all();
}

void RefDropdown::setItems(const std::vector<NamedRef>& items) {
  items_ = items;
  refresh();
}

void RefDropdown::setHeld(std::optional<int64_t> id) {
  held_ = id;
  refresh();
}

void RefDropdown::setEnabled(bool enabled) {
  enabled_ = enabled;
  refresh();
}

// Called after each change of items, held id or enabled state. A held id that is not in the list
// yet shows the hint until setItems brings its entry.
void RefDropdown::refresh() {
  const NamedRef* shown = nullptr;
  if (held_)
    for (const auto& r : items_)
      if (r.id == *held_) {
        shown = &r;
        break;
      }
  value_.set_text(shown ? shown->name : (enabled_ ? kChoose : kChooseAbove));
  valueStyle(value_, !shown);
  button_.set_sensitive(enabled_);
}

void RefDropdown::open() {
  if (!enabled_) return;
  // The popover is created once and attached to the button. Its contents are rebuilt on every open
  // so that they reflect the current items.
  if (!popover_) {
    popover_ = Gtk::manage(new Gtk::Popover(button_));
    popover_->set_position(Gtk::POS_BOTTOM);
  }
  if (popover_->get_child()) popover_->remove();
  auto* list = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  for (const auto& r : items_) {
    auto* item = Gtk::manage(new Gtk::Button());
    addClass(*item, "model");
    item->set_relief(Gtk::RELIEF_NONE);
    auto* text = Gtk::manage(new Gtk::Label(r.name));
    text->set_xalign(0);
    text->set_ellipsize(Pango::ELLIPSIZE_END);
    text->set_max_width_chars(40);
    item->add(*text);
    const int64_t id = r.id;
    // The press only reports the id. held_ changes only when the owner calls setHeld.
    item->signal_clicked().connect([this, id] {
      popover_->popdown();
      onChoose_(id);
    });
    list->pack_start(*item, Gtk::PACK_SHRINK);
  }
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->set_propagate_natural_height(true);
  scroller->set_max_content_height(320);
  // The list follows the button's width minus 24, but never narrower than 200; for example, a
  // 400-pixel button gives 376, and a 150-pixel button gives 200.
  scroller->set_size_request(std::max(button_.get_allocated_width() - 24, 200), -1);
  scroller->add(*list);
  popover_->add(*scroller);
  scroller->show_all();
  popover_->popup();
}

bool RefDropdown::choose(const std::string& name) {
  // Takes the same path as a press in the popover, and is refused while disabled. When names
  // repeat, the first match wins.
  if (!enabled_) return false;
  for (const auto& r : items_)
    if (r.name == name) {
      onChoose_(r.id);
      return true;
    }
  return false;
}

// ---- DateField

DateField::DateField(const std::string& label, std::function<void()> onPress) : Gtk::Box(Gtk::ORIENTATION_VERTICAL) {
  caption_.set_text(label);
  captionStyle(caption_);
  fieldSurface(button_);
  button_.add(*pickerContent(caption_, value_, "calendar_today"));
  // An empty callback connects nothing, so pressing the field does nothing.
  if (onPress) button_.signal_clicked().connect(std::move(onPress));
  pack_start(button_, Gtk::PACK_SHRINK);
  setHeld(std::nullopt);
  show_all();
}

void DateField::setHeld(const std::optional<std::string>& text) {
  bool none = !text || text->empty();
  // The text is shown as held, with no date formatting; an empty string counts as not chosen.
  value_.set_text(none ? kChoose : *text);
  valueStyle(value_, none);
}

// ---- GenderSelector

GenderSelector::GenderSelector(std::function<void(const std::string&)> onChoose)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::md), onChoose_(std::move(onChoose)) {
  set_homogeneous(true);
  struct Def {
    const char* label;
    const char* value;
    const char* icon;
  };
  for (const Def& d : {Def{"Erkak", "male", "male"}, Def{"Ayol", "female", "female"}}) {
    auto* b = Gtk::manage(new Gtk::ToggleButton());
    auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm));
    row->set_halign(Gtk::ALIGN_CENTER);
    row->pack_start(*Gtk::manage(new Icon(d.icon, 20)), Gtk::PACK_SHRINK);
    row->pack_start(*Gtk::manage(new Gtk::Label(d.label)), Gtk::PACK_SHRINK);
    b->add(*row);
    const std::string value = d.value;
    b->signal_toggled().connect([this, value] {
      // Set while setHeld moves the buttons, so the toggled signals that set_active fires do not
      // count as a press.
      if (syncing_) return;
      // Pressing the chosen option again keeps it chosen.
      if (held_ != value) onChoose_(value);
      // This puts the buttons back to whatever held_ is after onChoose_. It undoes a press that
      // turned the chosen option off, or one the owner did not accept.
      setHeld(held_);
    });
    options_.push_back({value, b});
    pack_start(*b, Gtk::PACK_EXPAND_WIDGET);
  }
  setHeld(std::nullopt);
  show_all();
}

void GenderSelector::setHeld(const std::optional<std::string>& value) {
  held_ = value;
  syncing_ = true;
  for (auto& o : options_) {
    bool on = held_ == o.value;
    o.button->set_active(on);
    addClass(*o.button, "gender-option");
    auto* row = static_cast<Gtk::Box*>(o.button->get_child());
    // The icon is the first child packed into each option's row in the constructor.
    static_cast<Icon*>(row->get_children()[0])->setColor(on ? palette::kBlue : kHintGrey);
  }
  syncing_ = false;
}

}  // namespace vm
