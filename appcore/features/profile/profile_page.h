#pragma once
// The profile tab: who is signed in, their profile's review state, contact
// data, the way to every personal screen, and signing out.

#include <string>

#include "core/widgets/load_view.h"
#include "data/repositories/auth_repository.h"
#include "toolkit/screen.h"

namespace vm {

class ProfilePage : public Screen {
 public:
  explicit ProfilePage(AuthRepository& repo);

 private:
  void _reload();
  Gtk::Widget* _content(const AuthUser& user);
  Task<void> _confirmLogout();
  Task<void> _logout();
  void open(const std::string& route);

  AuthRepository* _repo;
  LoadView<AuthUser>* view_ = nullptr;
};

}  // namespace vm
