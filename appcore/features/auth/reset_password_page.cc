/*
 * Builds the reset form on PasswordFormScreen from an e-mail, the reset code and a repeated new
 * password, with no eye toggles. On success it returns to the previous screen with a message.
 */
#include "features/auth/reset_password_page.h"

#include "core/utils/text.h"
#include "features/auth/auth_widgets.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm {

ResetPasswordPage::ResetPasswordPage(AuthRepository& repo)
    : PasswordFormScreen(repo, "Parolni tiklash", "Tiklash"),
      email_("Email", {.icon = "email"}),
      code_("Tiklash kodi (token)", {.icon = "key"}),
      password_("Yangi parol", {.icon = "lock", .password = true, .eyeToggle = false}),
      confirmation_("Parolni tasdiqlang", {.icon = "lock", .password = true, .eyeToggle = false}) {
  email_.entry().set_input_purpose(Gtk::INPUT_PURPOSE_EMAIL);
  addRow(*textLine("Emailga kelgan tiklash kodini (token) va yangi parolni kiriting.", "body-medium"), 0);
  addRow(email_, 16);
  addRow(code_, 12);
  addRow(password_, 12);
  addRow(confirmation_, 12);
  finishForm();
  // Enter in the confirmation field submits, unless a request is running.
  confirmation_.signalActivate().connect([this] {
    if (!loading()) detach(_submit());
  });
}

void ResetPasswordPage::fill(const std::string& email, const std::string& code) {
  email_.setText(email);
  code_.setText(code);
  // The focus goes to the new password, the first field still empty once the link has filled the
  // others.
  password_.entry().grab_focus();
}

Task<void> ResetPasswordPage::_submit() {
  if (!startSubmit(password_.text(), confirmation_.text(), "Parol kamida 8 belgi bo'lsin")) return readyTask();
  // The code and e-mail are trimmed but the passwords are sent as typed. The repository takes the
  // code before the e-mail.
  return finishSubmit(_repo->resetPassword(trimmed(code_.text()), trimmed(email_.text()), password_.text(),
                                           confirmation_.text()),
                      [this] {
                        showMessage(*this, "Parol tiklandi. Endi kiring.");
                        navigator()->pop();
                      });
}

}  // namespace vm
