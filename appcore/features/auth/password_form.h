#pragma once
// The frame the two new-password screens share: a scrolling column of fields,
// an error line and one busy button, with the client-side checks.

#include <functional>
#include <optional>
#include <string>

#include "data/repositories/auth_repository.h"
#include "toolkit/app_button.h"
#include "toolkit/screen.h"
#include "toolkit/text_field.h"

namespace vm {

class PasswordFormScreen : public Screen {
 public:
  // The message when a new password fails the client checks, or nothing.
  static std::optional<std::string> checkNewPassword(const std::string& password, const std::string& confirmation,
                                                     const std::string& tooShortMessage);

 protected:
  PasswordFormScreen(AuthRepository& repo, const std::string& title, const std::string& buttonLabel);

  // Adds a managed widget to the column with `gap` above it.
  void addRow(Gtk::Widget& w, int gap);
  // Adds the error line and the button; call after the fields.
  void finishForm();
  virtual Task<void> _submit() = 0;
  // The first half of a submit: drops the focus and runs the client checks;
  // false (with the error shown) when they fail, else marks the form busy.
  bool startSubmit(const std::string& password, const std::string& confirmation, const std::string& tooShort);
  // The second half: waits for the request, shows the service's refusal, and
  // calls `onSuccess` if the screen is still shown.
  Task<void> finishSubmit(Task<void> request, std::function<void()> onSuccess);

  void setLoading(bool loading);
  bool loading() const { return _loading; }
  void setError(std::optional<std::string> message);
  // The focus leaves the fields for the button that is pressed, and stays there.
  void focusButton();

  AuthRepository* _repo;

 private:
  bool _loading = false;
  Gtk::Box column_{Gtk::ORIENTATION_VERTICAL};
  Gtk::Label* error_ = nullptr;
  AppButton button_;
};

}  // namespace vm
