#pragma once
// Sign-in with a login and password, or with a OneID code; the forgotten-password request.

#include <optional>
#include <string>

#include "app/app_services.h"
#include "data/repositories/auth_repository.h"
#include "toolkit/app_button.h"
#include "toolkit/screen.h"
#include "toolkit/text_field.h"

namespace vm {

class LoginPage : public Screen {
 public:
  LoginPage(AuthRepository& repo, const AppServices& services);

  // The example address shown in the hints.
  static constexpr const char* kExampleEmail = "ism.familiya@velmora.uz";

  // A sign-in is under way.
  bool loading() const { return _loading; }

 private:
  Task<void> _submit();
  Task<void> _oneIdLogin();
  Task<void> _forgotPassword();
  void setLoading(bool loading);
  void setError(std::optional<std::string> message);

  AuthRepository* _repo;
  AppServices services_;
  bool _loading = false;
  TextField login_;
  TextField password_;
  Gtk::Box errorBox_{Gtk::ORIENTATION_HORIZONTAL, 8};
  Gtk::Label errorText_;
  AppButton submit_;
};

}  // namespace vm
