#include "features/profile/profile_edit_page.h"

#include "app/repository_scope.h"
#include "features/profile/cv_form.h"
#include "toolkit/widget_walk.h"

namespace vm {

ProfileEditPage::ProfileEditPage(CvPickers pickers)
    : Screen("CV \u2014 profilni tahrirlash"), pickers_(std::move(pickers)) {
  addKeyAction("save", [this] { saveShownForm(); });
}

void ProfileEditPage::setUp() {
  _repo = &RepositoryScope::of(*this);
  _future = _repo->profile();
  view_ = Gtk::manage(new AsyncView<CvProfile>(
      _future,
      [this](const CvProfile& profile) -> Gtk::Widget* {
        form_ = Gtk::manage(new CvForm(*_repo, profile, *this, pickers_));
        auto life = lifetime();
        Glib::signal_idle().connect_once([this, life] {
          if (life && form_) form_->focusFirst();
        });
        return form_;
      },
      [this] { _reload(); }));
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

void ProfileEditPage::_reload() {
  _future = _repo->profile();
  view_->setFuture(_future);
}

}  // namespace vm
