#include "toolkit/text_field.h"

#include <pango/pango.h>

#include "toolkit/theme_tokens.h"
#include "toolkit/accessible.h"
#include "toolkit/curves.h"
#include "toolkit/default_action.h"
#include "toolkit/style.h"

namespace vm {

namespace {
constexpr double kRestSize = 15, kFloatSize = 12;  // px, as the entry's text and Material's small label
constexpr int kFloatTop = 7;                       // the floated label's distance from the top
constexpr int kTextPad = 16, kIconPad = 48;        // text start without and with a leading icon (as the stylesheet's)
}  // namespace

TextField::TextField(const std::string& label, TextFieldOptions options)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), hintOnly_(options.hintOnly) {
  addClass(*this, "vm-field");
  const bool hasIcon = !options.icon.empty();

  overlay_.add(entry_);
  entry_.set_hexpand(true);
  // Roboto's own bullet: GTK's choice, a black circle, is not in Roboto and
  // would be drawn from a fallback font.
  entry_.set_invisible_char(0x2022);
  // The text sits under the floated label; icons take room at the sides.
  if (!hintOnly_) addClass(entry_, "floating-label");
  if (hasIcon) addClass(entry_, "leading-icon");
  if (options.password && options.eyeToggle) addClass(entry_, "trailing-icon");

  if (hasIcon) {
    leading_ = Gtk::manage(new Icon(options.icon, 22));
    addClass(*leading_, "vm-field-icon");
    leading_->set_halign(Gtk::ALIGN_START);
    leading_->set_valign(Gtk::ALIGN_CENTER);
    leading_->set_margin_start(14);
    overlay_.add_overlay(*leading_);
    overlay_.set_overlay_pass_through(*leading_, true);
  }

  label_.set_text(label);
  label_.set_xalign(0);
  label_.set_ellipsize(Pango::ELLIPSIZE_END);
  overlay_.add_overlay(label_);
  overlay_.set_overlay_pass_through(label_, true);
  overlay_.signal_get_child_position().connect(sigc::mem_fun(*this, &TextField::placeLabel), false);
  // The label's colours are worked out from the theme.
  themeApplied().connect(sigc::mem_fun(*this, &TextField::applyLabelStyle));

  if (options.password) {
    entry_.set_visibility(false);
    entry_.set_input_purpose(Gtk::INPUT_PURPOSE_PASSWORD);
  }
  if (options.password && options.eyeToggle) {
    eye_ = Gtk::manage(new IconButton("visibility", "Parolni ko'rsatish", [this] { setTextRevealed(!textRevealed()); },
                                      22));
    addClass(*eye_, "vm-field-icon");
    // A part of the field: Tab goes from field to field, the caret stays put.
    eye_->set_can_focus(false);
    eye_->set_focus_on_click(false);
    eye_->set_halign(Gtk::ALIGN_END);
    eye_->set_margin_end(6);
    overlay_.add_overlay(*eye_);
  }
  pack_start(overlay_, Gtk::PACK_SHRINK);

  addClass(errorLabel_, "vm-field-error-text");
  errorLabel_.set_xalign(0);
  errorLabel_.set_line_wrap(true);
  errorLabel_.set_margin_start(kTextPad);
  errorLabel_.set_margin_top(6);
  errorLabel_.set_no_show_all(true);
  pack_start(errorLabel_, Gtk::PACK_SHRINK);
  show_all();

  // The entry carries the field's name and error; its own label would only repeat the name.
  setAccessibleName(entry_, label);
  setAccessibleDescription(entry_, "");
  setAccessibleRedundant(label_);

  lift_.onTick = [this] {
    applyLabelStyle();
    overlay_.queue_resize();
  };
  entry_.signal_changed().connect([this] { updateFloat(true); });
  entry_.signal_activate().connect([this] {
    if (activate_.empty())
      activateDefaultAction(*this);
    else
      activate_.emit();
  });
  // The window's focus widget, whether or not the window is active: the label
  // does not drop back each time the user looks at another window.
  entry_.property_is_focus().signal_changed().connect([this] { updateFloat(true); });
  // Colours come from the theme in use: take them again when it changes.
  label_.signal_style_updated().connect([this] { applyLabelStyle(); });
  updateFloat(false);
}

void TextField::setTextRevealed(bool revealed) {
  if (!eye_) return;
  entry_.set_visibility(revealed);
  eye_->set(revealed ? "visibility_off" : "visibility", revealed ? "Parolni yashirish" : "Parolni ko'rsatish");
}

void TextField::labelledBy(Gtk::Label& caption) {
  setLabelledBy(entry_, caption);
  // The hint is no longer the name: readers may hear it as the text it is.
  setAccessibleRole(label_, ATK_ROLE_LABEL);
}

void TextField::setError(std::optional<std::string> error) {
  if (error && error->empty()) error.reset();
  error_ = std::move(error);
  auto ctx = entry_.get_style_context();
  if (error_) {
    ctx->add_class("vm-field-error");
    errorLabel_.set_text(*error_);
    errorLabel_.show();
  } else {
    ctx->remove_class("vm-field-error");
    errorLabel_.hide();
  }
  setAccessibleDescription(entry_, error_.value_or(""));
  applyLabelStyle();
}

void TextField::updateFloat(bool animate) {
  if (hintOnly_) {
    label_.set_opacity(entry_.get_text().empty() ? 1 : 0);
    applyLabelStyle();
    return;
  }
  bool want = entry_.is_focus() || !entry_.get_text().empty();
  if (want != floating_) {
    floating_ = want;
    if (!animate || !get_mapped()) {
      lift_.set(want ? 1 : 0);
    } else if (want) {
      lift_.forward(lift_.value());
    } else {
      lift_.reverse();
    }
  }
  applyLabelStyle();  // focus alone changes the colour
}

void TextField::applyLabelStyle() {
  const ThemeData& t = currentTheme();
  const double p = curves::easeInOut()(lift_.value());
  Argb rest = t.fieldIcon;
  Argb up = error_ ? t.errorLine : entry_.is_focus() ? t.primary : t.mutedText;
  Argb color = error_ ? t.errorLine : mix(rest, up, p);
  double size = kRestSize + (kFloatSize - kRestSize) * p;

  PangoAttrList* attrs = pango_attr_list_new();
  pango_attr_list_insert(attrs, pango_attr_size_new_absolute(int(size * PANGO_SCALE)));
  pango_attr_list_insert(attrs, pango_attr_weight_new(p > 0.5 ? PANGO_WEIGHT_MEDIUM : PANGO_WEIGHT_NORMAL));
  pango_attr_list_insert(attrs, pango_attr_foreground_new(guint16(color.r() * 65535), guint16(color.g() * 65535),
                                                          guint16(color.b() * 65535)));
  gtk_label_set_attributes(label_.gobj(), attrs);
  pango_attr_list_unref(attrs);
}

bool TextField::placeLabel(Gtk::Widget* w, Gdk::Rectangle& where) {
  if (w != &label_) return false;
  int minW, natW, minH, natH;
  label_.get_preferred_width(minW, natW);
  label_.get_preferred_height(minH, natH);
  const int fieldW = entry_.get_allocated_width(), fieldH = entry_.get_allocated_height();
  const int x = leading_ ? kIconPad : kTextPad;
  const int right = eye_ ? kIconPad : kTextPad;
  const double p = curves::easeInOut()(lift_.value());
  const double restY = (fieldH - natH) / 2.0;
  where.set_x(x);
  where.set_y(int(std::lround(restY + (kFloatTop - restY) * p)));
  where.set_width(std::max(1, std::min(natW, fieldW - x - right)));
  where.set_height(natH);
  return true;
}

}  // namespace vm
