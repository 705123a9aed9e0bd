/*
 * Edits one WorkExperience entry in place. Each field is filled from the entry and then writes
 * back into it on every change, so the entry matches what is shown. The year texts go through
 * parseWholeNumber. A leadership check button and a delete button share the last row, and the
 * delete button calls the onRemove supplied by the owner.
 */
#include "features/profile/work_card.h"

#include "app/theme/app_spacing.h"
#include "features/profile/cv_fields.h"
#include "features/profile/form_widgets.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"
#include "toolkit/palette.h"

namespace vm::profile {

namespace {

// An absent year shows as an empty field; a year of 2019 shows as "2019".
std::string yearText(const std::optional<int64_t>& y) { return y ? std::to_string(*y) : ""; }
}  // namespace

WorkCard::WorkCard(WorkExperience& entry, std::function<void()> onRemove)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::md),
      entry_(entry),
      org_("Tashkilot"),
      position_("Lavozim"),
      from_("Dan (yil)"),
      to_("Gacha"),
      leadership_("Rahbarlik lavozimi") {
  addClass(*this, "work-card");

  org_.setText(entry.org);
  position_.setText(entry.position);
  from_.setText(yearText(entry.fromYear));
  to_.setText(yearText(entry.toYear));
  // This is only a hint to input methods; the entry still accepts any text, and parseWholeNumber
  // then reads it.
  from_.entry().set_input_purpose(Gtk::INPUT_PURPOSE_NUMBER);
  to_.entry().set_input_purpose(Gtk::INPUT_PURPOSE_NUMBER);
  leadership_.set_active(entry.isLeadership);

  // Texts are kept as typed; years keep only what reads as a whole number.
  org_.signalChanged().connect([this] { entry_.org = org_.text(); });
  position_.signalChanged().connect([this] { entry_.position = position_.text(); });
  from_.signalChanged().connect([this] { entry_.fromYear = parseWholeNumber(from_.text()); });
  to_.signalChanged().connect([this] { entry_.toYear = parseWholeNumber(to_.text()); });
  leadership_.signal_toggled().connect([this] { entry_.isLeadership = leadership_.get_active(); });

  // The check button spans the row, so a press anywhere on it turns the value over.
  auto* last = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm));
  last->pack_start(leadership_, Gtk::PACK_EXPAND_WIDGET);
  addClass(remove_, "icon-button");
  remove_.set_relief(Gtk::RELIEF_NONE);
  remove_.add(*Gtk::manage(new Icon("delete_outline", 22, palette::kRed)));
  remove_.get_accessible()->set_name("Ish joyini o'chirish");
  remove_.set_tooltip_text("O'chirish");
  remove_.signal_clicked().connect(std::move(onRemove));
  last->pack_end(remove_, Gtk::PACK_SHRINK);

  pack_start(org_, Gtk::PACK_SHRINK);
  pack_start(position_, Gtk::PACK_SHRINK);
  // The two year fields share one row and get equal widths.
  pack_start(*equalRow({&from_, &to_}), Gtk::PACK_SHRINK);
  pack_start(*last, Gtk::PACK_SHRINK);
  show_all();
}

}  // namespace vm::profile
