#pragma once
// Where the bearer token is kept when a desktop keyring answers.

#include <memory>
#include <optional>
#include <string>

#include "async/task.h"

namespace vm {

class SecretBackend {
 public:
  virtual ~SecretBackend() = default;
  // Each fails (throws) when the keyring does not answer in time or refuses.
  virtual Task<std::optional<std::string>> lookup() = 0;
  virtual Task<void> store(const std::string& secret) = 0;
  virtual Task<void> clear() = 0;
};

// The desktop keyring through libsecret, or nothing when there is no session
// bus to reach one on. Every call gives up after `timeoutMs`.
std::unique_ptr<SecretBackend> makeKeyringBackend(unsigned timeoutMs);

}  // namespace vm
