#pragma once
// The devices the account is signed in on; any but the current one can be signed out.

#include <vector>

#include "core/widgets/load_view.h"
#include "data/repositories/account_repository.h"
#include "toolkit/screen.h"

namespace vm {

class SessionsPage : public Screen {
 public:
  explicit SessionsPage(AccountRepository& repo);

  // The confirmation's text: the name in double quotation marks, then the question.
  static std::string revokeQuestion(const std::string& deviceName);

 private:
  void _reload();
  Gtk::Widget* list(const std::vector<DeviceSession>& devices);
  Gtk::Widget* SessionTile(const DeviceSession& device);
  Task<void> _revoke(DeviceSession device);

  AccountRepository* _repo;
  LoadView<std::vector<DeviceSession>>* view_ = nullptr;
};

}  // namespace vm
