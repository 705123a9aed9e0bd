#pragma once
// The account's devices: notification registration, signed-in devices, deletion.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/device_session.h"

namespace vm {

class AccountRepository {
 public:
  virtual ~AccountRepository() = default;

  virtual Task<void> registerDevice(std::string deviceToken) = 0;
  virtual Task<void> unregisterDevice() = 0;
  // The stored token is gone afterwards even when the request fails; the failure still reaches the caller.
  virtual Task<void> deleteAccount() = 0;
  virtual Task<std::vector<DeviceSession>> sessions() = 0;
  virtual Task<void> revokeSession(std::string id) = 0;
};

}  // namespace vm
