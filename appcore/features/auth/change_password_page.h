#pragma once
// Changes the signed-in user's password; in forced mode there is no way back
// until the change succeeds.

#include "features/auth/password_form.h"

namespace vm {

class ChangePasswordPage : public PasswordFormScreen {
 public:
  ChangePasswordPage(AuthRepository& repo, bool forced);

  bool canPop() override { return !forced_; }
  bool forced() const { return forced_; }

 private:
  Task<void> _submit() override;

  bool forced_;
  TextField current_;
  TextField password_;
  TextField confirmation_;
};

}  // namespace vm
