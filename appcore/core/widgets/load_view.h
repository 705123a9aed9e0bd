#pragma once
// A screen's load, whole: it starts at once, shows the ring, the error view
// with its retry or the built content; F5 and the error view's button load
// again with the ring; a pull (refresh) loads again while what is shown stays
// until the new answer arrives. An answer that only says "nothing" shows the
// empty state when one is given. Answers that arrive after the view has gone,
// or after a newer load, change nothing.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "async/lifetime.h"
#include "async/task.h"
#include "core/widgets/async_view.h"
#include "core/widgets/empty_state.h"
#include "toolkit/pull_to_refresh.h"

namespace vm {

// The empty state of a list that stays pullable: placed where the list's first
// card would be.
EmptyState* listEmptyState(const std::string& icon, const std::string& title,
                           std::optional<std::string> line = std::nullopt);

template <typename T>
class LoadView : public AsyncView<T> {
 public:
  using Loader = std::function<Task<T>()>;
  using Builder = typename AsyncView<T>::Builder;

  struct Empty {
    std::function<bool(const T&)> when;
    std::string icon;
    std::string title;
    std::optional<std::string> line = std::nullopt;
  };
  struct Options {
    // Shown instead of the content when the answer says "nothing".
    std::optional<Empty> empty = std::nullopt;
    // The content scrolls in a list that refreshes when pulled past its top.
    bool pullToRefresh = false;
  };

  LoadView(Loader load, Builder build, Options options = {})
      : AsyncView<T>(Task<T>(), [this](const T& value) { return buildShown(value); }, [this] { reload(); }),
        load_(std::move(load)),
        build_(std::move(build)),
        options_(std::move(options)) {
    reload();
  }

  // Loads again, with the ring in place of what is shown.
  void reload() {
    ++loads_;
    this->setFuture(load_());
  }

  // Loads again, keeping what is shown until the answer arrives (then shown,
  // or its failure); nothing shown yet to keep: an ordinary reload. The
  // returned task ends with the load, however it ends.
  Task<void> refresh() {
    if (this->state() != AsyncViewBase::State::completed) {
      reload();
      return ended(this->future());
    }
    const unsigned load = ++loads_;
    Task<T> next = load_();
    life_.onDone(next, [this, load, next] {
      if (load == loads_) this->setFuture(next);
    });
    return ended(next);
  }

 private:
  // Completes when `load` does, however it ends: all a pull's indicator
  // waits for. Not a coroutine, so nothing of the load is copied or kept.
  static Task<void> ended(const Task<T>& load) {
    TaskSource<void> done;
    load.onDone([done]() mutable { done.setValue(); });
    return done.task();
  }

  Gtk::Widget* buildShown(const T& value) {
    if (options_.empty && options_.empty->when(value)) {
      const Empty& empty = *options_.empty;
      auto* state = Gtk::manage(new EmptyState(empty.icon, empty.title, empty.line));
      state->show_all();
      return state;
    }
    Gtk::Widget* content = build_(value);
    if (!options_.pullToRefresh) return content;
    auto* list = Gtk::manage(new PullToRefresh([this] { return refresh(); }));
    list->setContent(*Gtk::manage(content));
    list->show_all();
    return list;
  }

  Loader load_;
  Builder build_;
  Options options_;
  unsigned loads_ = 0;
  LifetimeOwner life_;
};

}  // namespace vm
