#pragma once
// Sets a new password with the code the user received by e-mail.

#include "features/auth/password_form.h"

namespace vm {

class ResetPasswordPage : public PasswordFormScreen {
 public:
  ResetPasswordPage();

 private:
  Task<void> _submit() override;

  TextField email_;
  TextField code_;
  TextField password_;
  TextField confirmation_;
};

}  // namespace vm
