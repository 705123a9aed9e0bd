#pragma once
// A scripted stand-in for the desktop keyring.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/api/secret_backend.h"

namespace vm::test {

class FakeKeyring : public SecretBackend {
 public:
  enum class Behaviour {
    answers,  // stores and looks up at once
    refuses,  // every call fails at once
    silent,   // calls complete only when released, or fail after `timeoutMs` (0: never)
  };

  // What the keyring holds and how it was used; shared with the test, since
  // the TokenStore owns the keyring itself.
  struct State {
    Behaviour behaviour = Behaviour::answers;
    unsigned timeoutMs = 0;
    std::optional<std::string> secret;
    int lookups = 0, stores = 0, clears = 0;
    // Silent calls not yet completed: each entry completes one as answered.
    std::vector<std::function<void()>> pending;
  };

  explicit FakeKeyring(std::shared_ptr<State> state) : state_(std::move(state)) {}
  static std::unique_ptr<FakeKeyring> make(std::shared_ptr<State>& state, Behaviour b,
                                           unsigned timeoutMs = 0);

  Task<std::optional<std::string>> lookup() override;
  Task<void> store(const std::string& secret) override;
  Task<void> clear() override;

  // Completes the silent calls still pending as if the keyring had answered.
  static void release(State& state);

 private:
  std::shared_ptr<State> state_;
};

}  // namespace vm::test
