#pragma once
// The profile tab: who is signed in, their profile's review state, contact
// data, the way to every personal screen, and signing out.

#include <string>

#include "core/widgets/async_view.h"
#include "data/models/auth_user.h"
#include "toolkit/screen.h"

namespace vm {

class VelmoraRepository;

class ProfilePage : public Screen {
 public:
  ProfilePage();

 protected:
  void setUp() override;

 private:
  void _reload();
  Gtk::Widget* _content(const AuthUser& user);
  Task<void> _confirmLogout();
  Task<void> _logout();
  void open(const std::string& route);

  VelmoraRepository* _repo = nullptr;
  AsyncView<AuthUser>* view_ = nullptr;
};

}  // namespace vm
