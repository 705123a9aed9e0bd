/*
 * Edits a list of languages that the caller owns and holds by reference, so the vector must
 * outlive the field. It shows one removable chip per language in a wrapping FlowBox, above an
 * input and an add button. Adding through the button or Enter, and removing through a chip, both
 * change the vector in place, rebuild every chip and then call onChanged.
 */
#include "features/profile/languages_field.h"

#include <algorithm>

#include "core/utils/text.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"
#include "toolkit/discard.h"

namespace vm::profile {

namespace {
constexpr int kGap = 8;

Gtk::Widget* chip(const std::string& language, std::function<void()> onRemove) {
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 4));
  addClass(*box, "vm-chip");
  auto* text = Gtk::manage(new Gtk::Label(language));
  box->pack_start(*text, Gtk::PACK_SHRINK);
  auto* close = Gtk::manage(new Gtk::Button());
  addClass(*close, "icon-button");
  close->set_relief(Gtk::RELIEF_NONE);
  addClass(*close, "chip-close");
  close->add(*Gtk::manage(new Icon("close", 16)));
  close->get_accessible()->set_name(language + " tilini olib tashlash");
  close->set_tooltip_text("Olib tashlash");
  close->signal_clicked().connect(std::move(onRemove));
  box->pack_start(*close, Gtk::PACK_SHRINK);
  box->show_all();
  return box;
}
}  // namespace

LanguagesField::LanguagesField(std::vector<std::string>& languages, std::function<void()> onChanged)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, 12),
      languages_(languages),
      onChanged_(std::move(onChanged)),
      input_("Til qo'shing (masalan, Ingliz tili)", {.hintOnly = true}) {
  chips_.set_selection_mode(Gtk::SELECTION_NONE);
  chips_.set_column_spacing(kGap);
  chips_.set_row_spacing(kGap);
  chips_.set_homogeneous(false);
  chips_.set_max_children_per_line(30);
  // no_show_all keeps the constructor's show_all from showing an empty chip area. refresh decides
  // whether it is visible.
  chips_.set_no_show_all(true);
  pack_start(chips_, Gtk::PACK_SHRINK);

  addClass(add_, "tonal");
  add_.add(*Gtk::manage(new Icon("add", 22)));
  add_.signal_clicked().connect([this] { _add(); });
  add_.get_accessible()->set_name("Tilni qo'shish");
  add_.set_tooltip_text("Qo'shish");
  add_.set_valign(Gtk::ALIGN_CENTER);
  add_.set_size_request(54, 54);
  input_.signalActivate().connect([this] { _add(); });
  inputRow_.pack_start(input_, Gtk::PACK_EXPAND_WIDGET);
  inputRow_.pack_start(add_, Gtk::PACK_SHRINK);
  pack_start(inputRow_, Gtk::PACK_SHRINK);
  show_all();
  refresh();
}

void LanguagesField::_add() {
  std::string text = trimmed(input_.text());
  // Empty input and exact repeats change nothing and do not call onChanged. Matching is
  // case-sensitive, so "ingliz tili" and "Ingliz tili" both go in.
  if (!text.empty() && std::find(languages_.begin(), languages_.end(), text) == languages_.end()) {
    languages_.push_back(text);
    refresh();
    onChanged_();
  }
  // The input is cleared even when nothing was added.
  input_.setText("");
}

void LanguagesField::remove(const std::string& language) {
  auto it = std::find(languages_.begin(), languages_.end(), language);
  // Removing a language that is not in the list changes nothing and does not call onChanged.
  if (it == languages_.end()) return;
  languages_.erase(it);
  refresh();
  onChanged_();
}

void LanguagesField::refresh() {
  // Every chip is rebuilt from languages_ on each change.
  discardChildren(chips_);
  // The chip goes after its own press has been handled.
  for (const auto& l : languages_)
    chips_.add(*chip(l, [this, l, life = life_.token()] {
      // Removing from an idle callback keeps the chip from being destroyed inside its own click
      // handler. The life token skips the removal if the field is gone by then.
      Glib::signal_idle().connect_once([this, l, life] {
        if (life) remove(l);
      });
    }));
  // Each chip keeps its own width. The holder FlowBox wraps round a chip is no
  // stop of its own for Tab (the chip's remove button is) and reads as its language.
  auto holders = chips_.get_children();
  for (size_t i = 0; i < holders.size(); ++i) {
    holders[i]->set_halign(Gtk::ALIGN_START);
    holders[i]->set_can_focus(false);
    // The guard keeps the index within languages_ when the holders and the languages are counted
    // differently.
    if (i < languages_.size()) holders[i]->get_accessible()->set_name(languages_[i]);
  }
  if (languages_.empty()) {
    chips_.hide();
  } else {
    // show_all skips a widget marked no_show_all, so the explicit show() is what makes the chip
    // area visible.
    chips_.show_all();
    chips_.show();
  }
}

}  // namespace vm::profile
