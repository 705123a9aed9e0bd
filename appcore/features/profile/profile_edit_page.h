#pragma once
// The CV profile form's screen: loads the profile, then shows it as a form.

#include <memory>

#include "async/task.h"
#include "core/widgets/load_view.h"
#include "data/repositories/profile_repository.h"
#include "features/profile/cv_pickers.h"
#include "toolkit/screen.h"

namespace vm {

class CvForm;

class ProfileEditPage : public Screen {
 public:
  // `pickers` answer for the date and file choices (the desktop's own by default).
  explicit ProfileEditPage(ProfileRepository& repo, CvPickers pickers = CvPickers::system());

  // The form, once the profile has loaded.
  CvForm* form() const { return form_; }

 private:
  // The key action "screen.save": as "Saqlash" does, on the form shown.
  void saveShownForm();

  ProfileRepository* _repo;
  CvPickers pickers_;
  LoadView<CvProfile>* view_ = nullptr;
  CvForm* form_ = nullptr;
};

}  // namespace vm
