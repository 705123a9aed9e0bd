/*
 * Each SecretBackend call first counts itself in the shared state, then follows the state's
 * current behaviour: answers changes the secret and succeeds at once, refuses fails at once, and
 * silent queues a completion in pending. release runs the queued completions; with a nonzero
 * timeoutMs a silent call also fails by itself after that delay.
 */
#include "support/fake_keyring.h"

#include <stdexcept>

#include "async/main_loop.h"

namespace vm::test {

namespace {

std::exception_ptr refusal() { return std::make_exception_ptr(std::runtime_error("keyring refused")); }

// A call that completes with `answer` when released, or fails on its own clock.
template <typename T>
Task<T> silentCall(FakeKeyring::State& state, std::function<void(TaskSource<T>&)> answer) {
  // The queued completion and the timeout both hold the same source.
  auto src = std::make_shared<TaskSource<T>>();
  state.pending.push_back([src, answer] { answer(*src); });
  if (state.timeoutMs) delay(state.timeoutMs).onDone([src] { src->setError(refusal()); });
  return src->task();
}

}  // namespace

std::unique_ptr<FakeKeyring> FakeKeyring::make(std::shared_ptr<State>& state, Behaviour b,
                                               unsigned timeoutMs) {
  // Each make replaces the test's pointer with fresh state.
  state = std::make_shared<State>();
  state->behaviour = b;
  state->timeoutMs = timeoutMs;
  return std::make_unique<FakeKeyring>(state);
}

Task<std::optional<std::string>> FakeKeyring::lookup() {
  ++state_->lookups;
  switch (state_->behaviour) {
    case Behaviour::answers:
      return readyTask(state_->secret);
    case Behaviour::refuses:
      return failedTask<std::optional<std::string>>(refusal());
    case Behaviour::silent:
      break;
  }
  // The queued completion holds only a weak pointer; if the state is gone, a lookup answers
  // nullopt, and store or clear just complete.
  std::weak_ptr<State> st = state_;
  return silentCall<std::optional<std::string>>(*state_, [st](auto& src) {
    auto s = st.lock();
    src.setValue(s ? s->secret : std::nullopt);
  });
}

Task<void> FakeKeyring::store(const std::string& secret) {
  ++state_->stores;
  switch (state_->behaviour) {
    case Behaviour::answers:
      state_->secret = secret;
      return readyTask();
    case Behaviour::refuses:
      return failedTask<void>(refusal());
    case Behaviour::silent:
      break;
  }
  std::weak_ptr<State> st = state_;
  return silentCall<void>(*state_, [st, secret](auto& src) {
    if (auto s = st.lock()) s->secret = secret;
    src.setValue();
  });
}

Task<void> FakeKeyring::clear() {
  ++state_->clears;
  switch (state_->behaviour) {
    case Behaviour::answers:
      state_->secret.reset();
      return readyTask();
    case Behaviour::refuses:
      return failedTask<void>(refusal());
    case Behaviour::silent:
      break;
  }
  std::weak_ptr<State> st = state_;
  return silentCall<void>(*state_, [st](auto& src) {
    if (auto s = st.lock()) s->secret.reset();
    src.setValue();
  });
}

void FakeKeyring::release(State& state) {
  // Calls queued while these completions run stay pending for a later release.
  auto calls = std::move(state.pending);
  state.pending.clear();
  for (auto& c : calls) c();
}

}  // namespace vm::test
