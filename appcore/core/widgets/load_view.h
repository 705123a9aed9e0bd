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

  LoadView(Loader load, Builder build, std::optional<Empty> empty = std::nullopt)
      : AsyncView<T>(Task<T>(), [this](const T& value) { return buildOrEmpty(value); }, [this] { reload(); }),
        load_(std::move(load)),
        build_(std::move(build)),
        empty_(std::move(empty)) {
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
      return discardValue(this->future());
    }
    const unsigned load = ++loads_;
    Task<T> next = load_();
    next.onDone([this, load, next, life = life_.token()] {
      if (life && load == loads_) this->setFuture(next);
    });
    return discardValue(next);
  }

  // `content` in a list that refreshes when pulled past its top.
  PullToRefresh* refreshable(Gtk::Widget& content) {
    auto* list = Gtk::manage(new PullToRefresh([this] { return refresh(); }));
    list->setContent(content);
    list->show_all();
    return list;
  }

 private:
  Gtk::Widget* buildOrEmpty(const T& value) {
    if (empty_ && empty_->when(value)) {
      auto* state = Gtk::manage(new EmptyState(empty_->icon, empty_->title, empty_->line));
      state->show_all();
      return state;
    }
    return build_(value);
  }

  Loader load_;
  Builder build_;
  std::optional<Empty> empty_;
  unsigned loads_ = 0;
  LifetimeOwner life_;
};

}  // namespace vm
