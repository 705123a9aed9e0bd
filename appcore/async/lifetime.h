#pragma once
// Lifetime scopes: an owner (a screen, a dialog, a queue) holds a
// LifetimeOwner and waits through it:
//
//   auto user = co_await life_.wait(repo.loadUser());
//
// Once the owner goes (the scope ends), a coroutine suspended there is never
// resumed: its frame is destroyed where it waits (its locals' destructors run,
// so they must not reach into the owner), and the task it waited for is
// cancelled when nobody else wants it, which drops a request's connection.
// The scope's destructor resumes nothing, so it may end at any point of the
// owner's destruction; declare it last all the same, so it ends first.
// Callbacks that are not coroutines hold a Lifetime token and check it.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "async/task.h"

namespace vm {

class Lifetime {
 public:
  Lifetime() = default;
  explicit Lifetime(std::weak_ptr<void> w) : w_(std::move(w)) {}
  bool alive() const { return !w_.expired(); }
  explicit operator bool() const { return alive(); }

 private:
  std::weak_ptr<void> w_;
};

namespace detail {

// One wait listed in a scope: a suspended coroutine, or an observer.
struct ScopedEntry {
  std::shared_ptr<TaskStateBase> awaited;
  std::coroutine_handle<> frame;  // empty for an observer
  uint64_t observer = 0;
};

struct ScopeState {
  std::shared_ptr<void> alive = std::make_shared<char>(0);  // what tokens watch
  std::vector<ScopedEntry*> entries;
  std::vector<std::weak_ptr<ScopeState>> inner;  // scopes that end with this one

  bool ended() const { return !alive; }
  void forget(ScopedEntry* e) { std::erase(entries, e); }

  void end() {
    alive.reset();
    while (!entries.empty()) {
      ScopedEntry* e = entries.back();
      entries.pop_back();
      auto awaited = e->awaited;
      if (e->frame) {
        auto frame = e->frame;
        e->frame = nullptr;  // the awaiter's destructor now leaves the list alone
        awaited->forgetWaiter(frame);
        frame.destroy();
        awaited->dropInterest();
      } else {
        awaited->forgetObserver(e->observer);
        delete e;
        awaited->dropInterest();
      }
    }
    auto nested = std::move(inner);
    for (auto& w : nested)
      if (auto s = w.lock()) s->end();
  }
};

}  // namespace detail

class LifetimeOwner {
 public:
  LifetimeOwner() : scope_(std::make_shared<detail::ScopeState>()) {}
  LifetimeOwner(const LifetimeOwner&) = delete;
  LifetimeOwner& operator=(const LifetimeOwner&) = delete;
  ~LifetimeOwner() { end(); }

  Lifetime token() const { return Lifetime(std::weak_ptr<void>(scope_->alive)); }
  bool ended() const { return scope_->ended(); }

  // Ends this scope too when `outer` ends: a form's with its screen's.
  void endWith(const LifetimeOwner& outer) {
    if (outer.ended())
      end();
    else {
      std::erase_if(outer.scope_->inner, [](const auto& w) { return w.expired(); });
      outer.scope_->inner.push_back(scope_);
    }
  }

  // Ends the scope: every coroutine waiting through it is destroyed where it
  // waits, every observer is taken off, and what they waited for is cancelled
  // unless someone else still wants it. Nothing is resumed.
  void end() { scope_->end(); }

  template <typename T>
  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> st;
    std::shared_ptr<detail::ScopeState> scope;
    detail::ScopedEntry entry;

    Awaiter(std::shared_ptr<detail::TaskState<T>> s, std::shared_ptr<detail::ScopeState> sc)
        : st(std::move(s)), scope(std::move(sc)) {}
    Awaiter(Awaiter&& o) noexcept : st(std::move(o.st)), scope(std::move(o.scope)) {}
    ~Awaiter() {
      if (!entry.frame) return;
      // Destroyed where it waited, by a cancellation from elsewhere.
      scope->forget(&entry);
      auto h = entry.frame;
      entry.frame = nullptr;
      entry.awaited.reset();
      st->forgetWaiter(h);
      if (owner && owner->suspendedFrame == h) owner->suspendedFrame = nullptr;
      st->dropInterest();
    }

    bool await_ready() const noexcept { return !scope->ended() && detail::readyToResume(*st); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
      if (scope->ended() || st->done) {  // the owner has gone, or the task was cancelled
        h.destroy();
        return;
      }
      entry.awaited = st;
      entry.frame = h;
      scope->entries.push_back(&entry);
      st->waiters.push_back(h);
      if constexpr (requires { h.promise().state; }) {
        owner = h.promise().state.get();
        owner->suspendedFrame = h;
      }
    }
    T await_resume() {
      if (entry.frame) {
        scope->forget(&entry);
        entry.frame = nullptr;
        entry.awaited.reset();
      }
      if (owner) owner->suspendedFrame = nullptr;
      return detail::takeResult(st, st.use_count() == 1);
    }

    detail::TaskStateBase* owner = nullptr;
  };

  // Waits for `t` while the owner lives; see the top of this file.
  template <typename T>
  Awaiter<T> wait(Task<T> t) const {
    return Awaiter<T>(t.state(), scope_);
  }

  // Calls f once `t` completes, unless the scope has ended by then. Being
  // listed here keeps `t` wanted until the scope ends.
  template <typename T>
  void onDone(const Task<T>& t, std::function<void()> f) const {
    if (ended()) return;
    if (t.done()) {
      f();
      return;
    }
    auto* e = new detail::ScopedEntry();
    e->awaited = t.state();
    std::weak_ptr<detail::ScopeState> scope = scope_;
    e->observer = t.state()->observe([e, scope, f = std::move(f)] {
      if (auto s = scope.lock()) s->forget(e);
      delete e;
      f();
    });
    scope_->entries.push_back(e);
  }

 private:
  std::shared_ptr<detail::ScopeState> scope_;
};

}  // namespace vm
