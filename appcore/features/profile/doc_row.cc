/*
 * Lays out one diploma row: a red PDF icon, the label taking the free width, and a compact
 * outlined "Yuklash" button at the end. The button runs the given callback and shows the busy
 * state that setBusy passes to it.
 */
#include "features/profile/doc_row.h"

#include "app/theme/app_spacing.h"
#include "toolkit/icon.h"
#include "toolkit/style.h"

namespace vm::profile {

DocRow::DocRow(const std::string& label, std::function<void()> onUpload)
    : Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::md),
      upload_(AppButton::Kind::outlined, "Yuklash", "upload", std::move(onUpload)) {
  pack_start(*Gtk::manage(new Icon("picture_as_pdf", 24, Argb(0xFFDC2626))), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label(label));
  text->set_xalign(0);
  setTextLook(*text, 15, 500);
  pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  // A compact outlined button, not the form-wide one.
  addClass(upload_, "compact-button");
  upload_.set_valign(Gtk::ALIGN_CENTER);
  pack_end(upload_, Gtk::PACK_SHRINK);
  show_all();
}

// The busy look lives on the upload button only, and busy() reads it back from there.
void DocRow::setBusy(bool busy) { upload_.setBusy(busy); }

}  // namespace vm::profile
