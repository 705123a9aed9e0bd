#pragma once
// Task<T>: the one async type. A coroutine that starts at once, runs on the
// GLib main loop and completes with a value or an exception. Tasks share their
// state, so a screen and its AsyncView can both wait on the same load.
// TaskSource<T> is the completion side for callback-based GLib operations.
//
// Cancelling: a task nobody waits for any longer (its last waiter went with
// its owner, see LifetimeOwner) is cancelled. A coroutine suspended on another
// task is destroyed there, which in turn drops its interest in what it waited
// for; a source runs its cancel hook (a request drops its connection). A task
// ended that way fails with TaskCancelled, and whoever still waited on it is
// cancelled with it: never resumed, its frame destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

template <typename T>
class Task;

// What a cancelled task fails with. Not an error: nobody was waiting.
struct TaskCancelled : std::exception {
  const char* what() const noexcept override { return "cancelled"; }
};

bool isCancellation(const std::exception_ptr& e);

namespace detail {

struct TaskStateBase {
  bool done = false;
  std::exception_ptr error;
  std::vector<std::coroutine_handle<>> waiters;
  std::vector<std::pair<uint64_t, std::function<void()>>> observers;
  uint64_t nextObserver = 0;
  // The coroutine computing this task while it is suspended on another task;
  // empty while it runs, for a source, and once it is done.
  std::coroutine_handle<> suspendedFrame;
  // A source's way to stop its work when nobody wants the answer any more.
  std::function<void()> cancelHook;

  void finish() {
    done = true;
    cancelHook = nullptr;
    const bool cancelled = isCancellation(error);
    // One at a time: a resumed coroutine may end an owner whose coroutines
    // are among the waiters still listed, and those are then taken off.
    while (!waiters.empty()) {
      auto h = waiters.front();
      waiters.erase(waiters.begin());
      if (cancelled)
        h.destroy();
      else
        h.resume();
    }
    while (!observers.empty()) {
      auto f = std::move(observers.front().second);
      observers.erase(observers.begin());
      f();
    }
  }

  uint64_t observe(std::function<void()> f) {
    observers.emplace_back(++nextObserver, std::move(f));
    return nextObserver;
  }
  void forgetObserver(uint64_t id) {
    std::erase_if(observers, [id](const auto& o) { return o.first == id; });
  }
  void forgetWaiter(std::coroutine_handle<> h) { std::erase(waiters, h); }

  // Called when a waiter or an observer goes without being answered.
  void dropInterest() {
    if (done || !waiters.empty() || !observers.empty()) return;
    if (cancelHook) {
      auto hook = std::move(cancelHook);
      cancelHook = nullptr;
      hook();
    } else if (suspendedFrame) {
      auto h = suspendedFrame;
      suspendedFrame = nullptr;
      h.destroy();  // its awaiter lets go of what it waited for
    }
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
  bool ended = false;

  PromiseBase() = default;
  PromiseBase(const PromiseBase&) = delete;
  // A frame destroyed before it ended was cancelled; its waiters go with it.
  ~PromiseBase() {
    if (ended || state->done) return;
    state->suspendedFrame = nullptr;
    state->error = std::make_exception_ptr(TaskCancelled());
    auto st = state;
    st->finish();
  }

  std::suspend_never initial_suspend() noexcept { return {}; }

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) noexcept {
      auto st = h.promise().state;  // keep the state past the frame
      h.promise().ended = true;
      h.destroy();
      st->finish();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }

  void unhandled_exception() noexcept { state->error = std::current_exception(); }
};

// The part of every awaiter that waits on a task's state: it lists the
// waiting coroutine, marks it as suspended there, and when the frame is
// destroyed before the answer, takes it off the list and drops its interest.
// The awaiter holding it keeps the state alive.
class StateWait {
 public:
  StateWait() = default;
  StateWait(StateWait&& o) noexcept : st_(o.st_), h_(o.h_), owner_(o.owner_) { o.h_ = nullptr; }
  StateWait& operator=(StateWait&&) = delete;
  ~StateWait() { abandon(); }

  // A task that was cancelled before the wait began takes the waiting frame
  // with it: destroyed at once, not to be touched after.
  template <typename P>
  void suspend(TaskStateBase* st, std::coroutine_handle<P> h) {
    if (st->done) {  // only a cancelled task is waited on once done
      h.destroy();
      return;
    }
    st_ = st;
    h_ = h;
    st->waiters.push_back(h);
    if constexpr (requires { h.promise().state; }) {
      owner_ = h.promise().state.get();
      owner_->suspendedFrame = h;
    }
  }
  // On resumption: the wait is over.
  void resumed() {
    if (owner_) owner_->suspendedFrame = nullptr;
    h_ = nullptr;
  }
  // The frame goes while suspended here.
  void abandon() {
    if (!h_) return;
    auto h = h_;
    h_ = nullptr;
    if (owner_ && owner_->suspendedFrame == h) owner_->suspendedFrame = nullptr;
    st_->forgetWaiter(h);
    st_->dropInterest();
  }

 private:
  TaskStateBase* st_ = nullptr;
  std::coroutine_handle<> h_;
  TaskStateBase* owner_ = nullptr;
};

// Whether an awaiter can go on without suspending; a cancelled task never
// lets its waiter go on.
inline bool readyToResume(const TaskStateBase& st) { return st.done && !isCancellation(st.error); }

template <typename T>
T takeResult(const std::shared_ptr<TaskState<T>>& st, bool moveOut) {
  if (st->error) std::rethrow_exception(st->error);
  if constexpr (!std::is_void_v<T>) {
    // A temporary task nobody else shares gives its value up instead of copying it.
    if (moveOut && st.use_count() == 1) return std::move(*st->value);
    return *st->value;
  }
}

// Where a task was detached: filled in at the call by the compiler's builtins
// (std::source_location is missing from the clang the fuzzers build with).
struct CallPlace {
  const char* file;
  const char* function;
  unsigned line;
};

// What a detached task that failed reports; see setDetachErrorHandler.
void reportDetachedFailure(const std::exception_ptr& e, const CallPlace& where);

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

  // Calls f once the task completes (at once if it already has). An observer
  // keeps the task wanted: it is never cancelled while one is listed.
  void onDone(std::function<void()> f) const {
    if (state_->done)
      f();
    else
      state_->observe(std::move(f));
  }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<T>> st;
    bool moveOut;
    detail::StateWait wait;
    bool await_ready() const noexcept { return detail::readyToResume(*st); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
      wait.suspend(st.get(), h);
    }
    T await_resume() {
      wait.resumed();
      return detail::takeResult(st, moveOut);
    }
  };
  Awaiter operator co_await() const& { return Awaiter{state_, false}; }
  Awaiter operator co_await() && { return Awaiter{std::move(state_), true}; }

  const std::shared_ptr<detail::TaskState<T>>& state() const { return state_; }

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
      state_->observe(std::move(f));
  }

  struct Awaiter {
    std::shared_ptr<detail::TaskState<void>> st;
    detail::StateWait wait;
    bool await_ready() const noexcept { return detail::readyToResume(*st); }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
      wait.suspend(st.get(), h);
    }
    void await_resume() {
      wait.resumed();
      detail::takeResult(st, false);
    }
  };
  Awaiter operator co_await() const { return Awaiter{state_}; }

  const std::shared_ptr<detail::TaskState<void>>& state() const { return state_; }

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
    auto st = state_;  // a waiter may take this source apart
    st->value.emplace(std::forward<U>(v));
    st->finish();
  }
  void setError(std::exception_ptr e) {
    if (state_->done) return;
    auto st = state_;
    st->error = std::move(e);
    st->finish();
  }
  // Runs once when the last waiter goes before the answer came: stop the work.
  void onCancel(std::function<void()> hook) { state_->cancelHook = std::move(hook); }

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
    auto st = state_;
    st->finish();
  }
  void setError(std::exception_ptr e) {
    if (state_->done) return;
    auto st = state_;
    st->error = std::move(e);
    st->finish();
  }
  void onCancel(std::function<void()> hook) { state_->cancelHook = std::move(hook); }

 private:
  std::shared_ptr<detail::TaskState<void>> state_;
};

template <typename T>
Task<T> readyTask(T value) {
  TaskSource<T> s;
  s.setValue(std::move(value));
  return s.task();
}

// How a detached task's failure is reported: a warning naming where it was
// started, unless a handler is set (the test programs fail the case).
using DetachErrorHandler = std::function<void(const std::string& what, const std::string& error)>;
// Returns the handler it replaces.
DetachErrorHandler setDetachErrorHandler(DetachErrorHandler handler);

// For work started from a handler that nobody waits for: the task runs on by
// itself (it is eager), and this says so where the result is dropped. Its
// failure is reported with the place that started it; a cancellation is not
// a failure.
template <typename T>
void detach(Task<T>&& t, const char* file = __builtin_FILE(), const char* function = __builtin_FUNCTION(),
            unsigned line = __builtin_LINE()) {
  if (!t.valid()) return;
  const detail::CallPlace where{file, function, line};
  auto st = t.state();
  std::weak_ptr<detail::TaskState<T>> weak = st;
  t.onDone([weak, where] {
    auto s = weak.lock();
    if (s && s->error && !isCancellation(s->error)) detail::reportDetachedFailure(s->error, where);
  });
}

// Keeps `t` wanted whoever stops waiting for it: work that must reach the
// service even when its owner goes (those still waiting read its outcome).
template <typename T>
Task<T> runToEnd(Task<T> t) {
  if (t.valid()) t.onDone([] {});
  return t;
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
