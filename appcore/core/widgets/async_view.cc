/*
 * Swaps one managed widget in and out to match the load's state: a ring while pending, ErrorView
 * on failure, the built content on completion. Each handed-over load gets a fresh LifetimeOwner,
 * and replacing it ends the scope of the previous one.
 */
#include "core/widgets/async_view.h"

#include "core/widgets/error_view.h"
#include "toolkit/progress_ring.h"
#include "toolkit/discard.h"

namespace vm {

AsyncViewBase::AsyncViewBase(std::function<void()> onRetry)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL), onRetry_(std::move(onRetry)) {}

// The current load's scope ends first, before the other members are destroyed.
AsyncViewBase::~AsyncViewBase() { generation_.reset(); }

const LifetimeOwner& AsyncViewBase::nextGeneration() {
  generation_ = std::make_unique<LifetimeOwner>();
  return *generation_;
}

void AsyncViewBase::place(Gtk::Widget* w, State state) {
  if (Gtk::Widget* old = current_) {
    // Often asked from inside the old widget (its retry button).
    discard(*old);
  }
  current_ = w;
  state_ = state;
  if (w) {
    pack_start(*Gtk::manage(w), Gtk::PACK_EXPAND_WIDGET);
    w->show();
  }
}

void AsyncViewBase::showPending() {
  // A ring already on show is kept rather than rebuilt.
  if (state_ == State::pending && current_) return;
  auto* ring = new ProgressRing(36, 3.5);
  ring->set_margin_top(48);
  ring->set_margin_bottom(48);
  ring->set_margin_start(48);
  ring->set_margin_end(48);
  ring->set_halign(Gtk::ALIGN_CENTER);
  ring->set_valign(Gtk::ALIGN_CENTER);
  ring->start();
  place(ring, State::pending);
}

// Answers whether the key was used: always while pending, a retry after failure, and a reload of
// shown content only when reloadsShown_ allows it; never without onRetry_.
bool AsyncViewBase::reloadFromKey() {
  if (!onRetry_) return false;
  switch (state_) {
    case State::pending: return true;  // already loading
    case State::failed: break;
    case State::completed:
      if (!reloadsShown_) return false;
      break;
  }
  onRetry_();
  return true;
}

// The error view is given the same retry action.
void AsyncViewBase::showFailure(std::exception_ptr error) { place(new ErrorView(std::move(error), onRetry_), State::failed); }

void AsyncViewBase::showContent(Gtk::Widget* content) { place(content, State::completed); }

}  // namespace vm
