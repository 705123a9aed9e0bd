#pragma once
// The devices the account is signed in on; any but the current one can be signed out.

#include <vector>

#include "core/widgets/async_view.h"
#include "data/models/device_session.h"
#include "toolkit/screen.h"

namespace vm {

class VelmoraRepository;

class SessionsPage : public Screen {
 public:
  SessionsPage();

  // The confirmation's text: the name in double quotation marks, then the question.
  static std::string revokeQuestion(const std::string& deviceName);

 protected:
  void setUp() override;

 private:
  void _reload();
  Gtk::Widget* list(const std::vector<DeviceSession>& devices);
  Gtk::Widget* SessionTile(const DeviceSession& device);
  Task<void> _revoke(DeviceSession device);

  VelmoraRepository* _repo = nullptr;
  AsyncView<std::vector<DeviceSession>>* _future = nullptr;
};

}  // namespace vm
