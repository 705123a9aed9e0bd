#pragma once
// Task<T>: the one async type. A coroutine that starts at once, runs on the
// GLib main loop and completes with a value or an exception. Tasks share their
// state, so a screen and its AsyncView can both wait on the same load.
// TaskSource<T> is the completion side for callback-based GLib operations.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vm {

template <typename T>
class Task;

namespace detail {

struct TaskStateBase {
  bool done = false;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;
  std::vector<std::function<void()>> observers;

  void finish() {
    done = true;
    // Resume in order; a resumed coroutine may add nothing here since we are done.
    auto ws = std::move(waiters);
    auto os = std::move(observers);
    for (auto h : ws) h.resume();
    for (auto& f : os) f();
  }
};

template <typename T>
struct TaskState : TaskStateBase {
  std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

template <typename T>
struct PromiseBase {
  std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = h.promise().state;  // keep the state past the frame
      h.destroy();
      st->finish();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

}  // namespace detail

template <typename T>
class [[nodiscard]] Task {
 public:
  struct promise_type : detail::PromiseBase<T> {
    Task get_return_object() { return Task(this->state); }
    template <typename U>
    void return_value(U&& v) {
      this->state->value.emplace(std::forward<U>(v));
    }
  };

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

  bool valid() const { return static_cast<bool>(state_); }
  bool done() const { return state_ && state_->done; }
  bool failed() const { return done() && state_->error; }
  std::exception_ptr error() const { return state_ ? state_->error : nullptr; }
  // Only meaningful once done() and !failed().
  const T& value() const { return *state_->value; }

  // Calls f once the task completes (at once if it already has).
  void onDone(std::function<void()> f) const {
    if (state_->done)
      f();
    else
      state_->observers.push_back(std::move(f));
  }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> st;
    bool moveOut;
    bool await_ready() const noexcept { return st->done; }
    void await_suspend(std::coroutine_handle<> h) { st->waiters.push_back(h); }
    T await_resume() {
      if (st->error) std::rethrow_exception(st->error);
      // A temporary task nobody else shares gives its value up instead of copying it.
      if (moveOut && st.use_count() == 1) return std::move(*st->value);
      return *st->value;
    }
  };
  Awaiter operator co_await() const& { return Awaiter{state_, false}; }
  Awaiter operator co_await() && { return Awaiter{std::move(state_), true}; }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class [[nodiscard]] Task<void> {
 public:
  struct promise_type : detail::PromiseBase<void> {
    Task get_return_object() { return Task(this->state); }
    void return_void() {}
  };

  Task() = default;
  explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}

  bool valid() const { return static_cast<bool>(state_); }
  bool done() const { return state_ && state_->done; }
  bool failed() const { return done() && state_->error; }
  std::exception_ptr error() const { return state_ ? state_->error : nullptr; }

  void onDone(std::function<void()> f) const {
    if (state_->done)
      f();
    else
      state_->observers.push_back(std::move(f));
  }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<void>> st;
    bool await_ready() const noexcept { return st->done; }
    void await_suspend(std::coroutine_handle<> h) { st->waiters.push_back(h); }
    void await_resume() {
      if (st->error) std::rethrow_exception(st->error);
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

 private:
  std::shared_ptr<detail::TaskState<void>> state_;
};

// The completing side of a Task, for operations driven by GLib callbacks.
template <typename T>
class TaskSource {
 public:
  TaskSource() : state_(std::make_shared<detail::TaskState<T>>()) {}
  Task<T> task() const { return Task<T>(state_); }
  bool done() const { return state_->done; }

  template <typename U>
  void setValue(U&& v) {
    if (state_->done) return;
    state_->value.emplace(std::forward<U>(v));
    state_->finish();
  }
  void setError(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = std::move(e);
    state_->finish();
  }

 private:
  std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class TaskSource<void> {
 public:
  TaskSource() : state_(std::make_shared<detail::TaskState<void>>()) {}
  Task<void> task() const { return Task<void>(state_); }
  bool done() const { return state_->done; }
  void setValue() {
    if (state_->done) return;
    state_->finish();
  }
  void setError(std::exception_ptr e) {
    if (state_->done) return;
    state_->error = std::move(e);
    state_->finish();
  }

 private:
  std::shared_ptr<detail::TaskState<void>> state_;
};

template <typename T>
Task<T> readyTask(T value) {
  TaskSource<T> s;
  s.setValue(std::move(value));
  return s.task();
}

// For work started from a handler that nobody waits for: the task runs on by
// itself (it is eager), and this says so where the result is dropped.
template <typename T>
void detach(Task<T>&& t) {
  (void)t;
}

// Waits for `t` and drops its value.
template <typename T>
Task<void> discardValue(Task<T> t) {
  co_await std::move(t);
}

inline Task<void> readyTask() {
  TaskSource<void> s;
  s.setValue();
  return s.task();
}

template <typename T>
Task<T> failedTask(std::exception_ptr e) {
  TaskSource<T> s;
  s.setError(std::move(e));
  return s.task();
}

}  // namespace vm
