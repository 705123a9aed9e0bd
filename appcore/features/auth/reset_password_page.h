#pragma once
// Sets a new password with the code the user received by e-mail.

#include "features/auth/password_form.h"

namespace vm {

class ResetPasswordPage : public PasswordFormScreen {
 public:
  explicit ResetPasswordPage(AuthRepository& repo);

  // The e-mail and code from a reset link; the new password is typed next.
  void fill(const std::string& email, const std::string& code);

 private:
  Task<void> _submit() override;

  TextField email_;
  TextField code_;
  TextField password_;
  TextField confirmation_;
};

}  // namespace vm
