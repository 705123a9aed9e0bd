#pragma once
// The CV profile form's screen: loads the profile, then shows it as a form.

#include <memory>

#include "async/task.h"
#include "core/widgets/async_view.h"
#include "data/models/cv_profile.h"
#include "features/profile/cv_pickers.h"
#include "toolkit/screen.h"

namespace vm {

class CvForm;
class VelmoraRepository;

class ProfileEditPage : public Screen {
 public:
  // `pickers` answer for the date and file choices (the desktop's own by default).
  explicit ProfileEditPage(CvPickers pickers = CvPickers::system());

  // The form, once the profile has loaded.
  CvForm* form() const { return form_; }

 protected:
  void setUp() override;

 private:
  void _reload();
  // The key action "screen.save": as "Saqlash" does, on the form shown.
  void saveShownForm();

  VelmoraRepository* _repo = nullptr;
  CvPickers pickers_;
  Task<CvProfile> _future;
  AsyncView<CvProfile>* view_ = nullptr;
  CvForm* form_ = nullptr;
};

}  // namespace vm
