/*
 * Loads the CV profile through a LoadView and builds a CvForm from it. A "save" key action asks
 * whichever form is currently shown to save a draft.
 */
#include "features/profile/profile_edit_page.h"

#include "features/profile/cv_form.h"
#include "toolkit/widget_walk.h"

namespace vm {

ProfileEditPage::ProfileEditPage(ProfileRepository& repo, CvPickers pickers)
    : Screen("CV \u2014 profilni tahrirlash"), _repo(&repo), pickers_(std::move(pickers)) {
  addKeyAction("save", [this] { saveShownForm(); });
  view_ = Gtk::manage(new LoadView<CvProfile>(
      [this] { return _repo->profile(); },
      [this](const CvProfile& profile) -> Gtk::Widget* {
        form_ = Gtk::manage(new CvForm(*_repo, profile, *this, pickers_));
        auto life = lifetime();
        // Focus waits for an idle turn, after the form has been returned and placed; the captured
        // lifetime skips it if the page is already gone.
        Glib::signal_idle().connect_once([this, life] {
          if (life && form_) form_->focusFirst();
        });
        return form_;
      }));
  view_->setReloadsShownOnKey(false);
  setBody(*view_);
  view_->show();
}

void ProfileEditPage::saveShownForm() {
  // The form on show, if the profile has loaded: a reload may have replaced it.
  GtkWidget* shown = view_ ? firstShown(GTK_WIDGET(view_->gobj()), [](GtkWidget* w) {
    return dynamic_cast<CvForm*>(Glib::wrap(w)) != nullptr;
  }) : nullptr;
  if (auto* form = shown ? dynamic_cast<CvForm*>(Glib::wrap(shown)) : nullptr) form->saveDraft();
}


}  // namespace vm
