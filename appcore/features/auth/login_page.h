#pragma once
// Sign-in with a login and password, or with a OneID code; the forgotten-password request.

#include <optional>
#include <string>

#include "toolkit/app_button.h"
#include "toolkit/screen.h"
#include "toolkit/text_field.h"

namespace vm {

class VelmoraRepository;

class LoginPage : public Screen {
 public:
  LoginPage();

  // The example address shown in the hints.
  static constexpr const char* kExampleEmail = "ism.familiya@velmora.uz";

  // A sign-in is under way.
  bool loading() const { return _loading; }

 protected:
  void setUp() override;

 private:
  Task<void> _submit();
  Task<void> _oneIdLogin();
  Task<void> _forgotPassword();
  void setLoading(bool loading);
  void setError(std::optional<std::string> message);

  VelmoraRepository* _repo = nullptr;
  bool _loading = false;
  TextField login_;
  TextField password_;
  Gtk::Box errorBox_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Label errorText_;
  AppButton submit_;
};

}  // namespace vm
