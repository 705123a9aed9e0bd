#pragma once
// A Material filled text field: the label rests inside as a hint and floats
// above the text, animated, once the field has focus or text (or, for a field
// labelled from outside, stays a plain hint); an optional leading icon, an eye
// toggle for passwords, and an error line under it. Readers hear the entry named
// by the label (or by a caption outside, see labelledBy) with the error line as
// its description; only the entry takes the focus.

#include <gtkmm.h>

#include <optional>
#include <string>

#include "toolkit/animation.h"
#include "toolkit/icon.h"
#include "toolkit/icon_button.h"

namespace vm {

struct TextFieldOptions {
  std::string icon;       // leading Material icon; none when empty
  bool password = false;  // hidden text with an eye toggle
  bool hintOnly = false;  // the label stays a hint inside, shown only while the field is empty
  bool eyeToggle = true;  // with `password`: a button that shows the text
};

class TextField : public Gtk::Box {
 public:
  explicit TextField(const std::string& label, TextFieldOptions options = {});

  std::string text() const { return entry_.get_text(); }
  void setText(const std::string& text) { entry_.set_text(text); }
  std::string label() const { return label_.get_text(); }
  // A caption shown outside the field names it instead of its hint.
  void labelledBy(Gtk::Label& caption);

  // The red line under the field; nullopt or "" clears it.
  void setError(std::optional<std::string> error);
  std::optional<std::string> error() const { return error_; }

  // Whether the label stands (or is on its way) above the text.
  bool labelFloating() const { return floating_; }
  // Whether a password's text shows; always true for other fields.
  bool textRevealed() const { return entry_.get_visibility(); }
  void setTextRevealed(bool revealed);

  Gtk::Entry& entry() { return entry_; }
  // Enter in the field. With nothing connected, Enter presses the default
  // action of the form or dialog the field is in.
  sigc::signal<void()>& signalActivate() { return activate_; }
  Glib::SignalProxy<void> signalChanged() { return entry_.signal_changed(); }

 private:
  void updateFloat(bool animate);
  void applyLabelStyle();
  bool placeLabel(Gtk::Widget* w, Gdk::Rectangle& where);

  Gtk::Overlay overlay_;
  sigc::signal<void()> activate_;
  Gtk::Entry entry_;
  Gtk::Label label_;
  Icon* leading_ = nullptr;
  IconButton* eye_ = nullptr;
  Gtk::Label errorLabel_;
  std::optional<std::string> error_;
  bool floating_ = false;
  bool hintOnly_;
  AnimationController lift_{label_, 150};
};

}  // namespace vm
