#pragma once
// Follows a load the screen owns: a ring while it runs, ErrorView when it
// fails, the built content when it completes. It never starts or restarts the
// load; to retry, the screen starts a new one and hands it over with setFuture.
// A load that completes after the view has gone, or after a newer one was
// handed over, changes nothing.

#include <gtkmm.h>

#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/key_reload.h"

namespace vm {

class AsyncViewBase : public Gtk::Box, public KeyReloadable {
 public:
  enum class State { pending, failed, completed };
  State state() const { return state_; }

  // F5 and Ctrl+R retry a failed load and, unless turned off here (a form
  // holding what the user typed, a test under way), reload what is shown.
  void setReloadsShownOnKey(bool reloads) { reloadsShown_ = reloads; }
  bool reloadFromKey() override;
  // The widget on show now.
  Gtk::Widget* current() const { return current_; }

 protected:
  explicit AsyncViewBase(std::function<void()> onRetry);
  ~AsyncViewBase() override;

  void showPending();
  void showFailure(std::exception_ptr error);
  void showContent(Gtk::Widget* content);
  // The scope the load handed over now is watched through: it ends when the
  // view goes or another load is handed over, and the load is then dropped
  // unless someone else waits for it.
  const LifetimeOwner& nextGeneration();

 private:
  void place(Gtk::Widget* w, State state);

  std::function<void()> onRetry_;
  Gtk::Widget* current_ = nullptr;
  State state_ = State::pending;
  bool reloadsShown_ = true;
  std::unique_ptr<LifetimeOwner> generation_;
  LifetimeOwner life_;
};

template <typename T>
class AsyncView : public AsyncViewBase {
 public:
  // Builds the content from the value; the widget is managed.
  using Builder = std::function<Gtk::Widget*(const T&)>;

  AsyncView(Task<T> future, Builder builder, std::function<void()> onRetry = {})
      : AsyncViewBase(std::move(onRetry)), builder_(std::move(builder)) {
    setFuture(std::move(future));
  }

  void setFuture(Task<T> future) {
    future_ = std::move(future);
    const LifetimeOwner& gen = nextGeneration();
    if (!future_.valid()) {
      showPending();
      return;
    }
    if (!future_.done()) showPending();
    gen.onDone(future_, [this] { render(); });
  }
  const Task<T>& future() const { return future_; }

 private:
  void render() {
    if (isCancellation(future_.error())) return;  // its owner has gone, and with it this view's reason
    if (future_.failed())
      showFailure(future_.error());
    else
      showContent(builder_(future_.value()));
  }

  Builder builder_;
  Task<T> future_;
};

}  // namespace vm
