/*
 * Saves and restores the main window's size and maximised flag through WindowState in a
 * PreferenceStore. restore() sets the minimum size and applies the stored state before the window
 * is shown. The keeper then follows size allocations, maximise changes and hiding. Every change
 * updates state_ and schedules a write kSaveDelayMs later; flush() writes on that timer, on hide
 * and on destruction.
 */
#include "app/window_keeper.h"

#include "data/api/preference_store.h"

namespace vm {

std::optional<WindowState> WindowKeeper::restore(GtkWindow* window, PreferenceStore& store) {
  gtk_widget_set_size_request(GTK_WIDGET(window), kMinWidth, kMinHeight);
  auto state = WindowState::load(store);
  if (state) {
    // A stored size below the minimum is raised to it; for example, 640×480 opens as 800×600.
    gtk_window_resize(window, std::max(state->width, kMinWidth), std::max(state->height, kMinHeight));
    if (state->maximized) gtk_window_maximize(window);
  }
  return state;
}

WindowKeeper::WindowKeeper(Gtk::Window& window, PreferenceStore& store)
    : WindowKeeper(window, store, restore(window.gobj(), store)) {}

WindowKeeper::WindowKeeper(Gtk::Window& window, PreferenceStore& store, std::optional<WindowState> restored)
    : window_(window), store_(store), state_(std::move(restored)) {
  sizeConn_ = window_.signal_size_allocate().connect([this](Gtk::Allocation&) { noteSize(); });
  // The handler is connected ahead of the default one and returns false, so the event still
  // reaches it.
  stateConn_ = window_.signal_window_state_event().connect(sigc::mem_fun(*this, &WindowKeeper::onState), false);
  hideConn_ = window_.signal_hide().connect([this] { flush(); });
}

// Disconnecting first keeps the handlers from calling into a keeper that is being destroyed; the
// final flush writes whatever is pending.
WindowKeeper::~WindowKeeper() {
  sizeConn_.disconnect();
  stateConn_.disconnect();
  hideConn_.disconnect();
  flush();
}

void WindowKeeper::noteSize() {
  if (!window_.get_realized()) return;
  // A maximised, tiled or full-screen window's size is the screen's, not the one to come back to.
  auto gdkWindow = window_.get_window();
  if (gdkWindow) {
    const auto st = gdkWindow->get_state();
    if (st & (Gdk::WINDOW_STATE_MAXIMIZED | Gdk::WINDOW_STATE_FULLSCREEN | Gdk::WINDOW_STATE_TILED)) return;
  }
  int w = 0, h = 0;
  window_.get_size(w, h);
  // Keeps the stored maximised flag and takes the new width and height; an unchanged size
  // schedules nothing.
  WindowState next = state_.value_or(WindowState{});
  next.width = w;
  next.height = h;
  if (state_ && *state_ == next) return;
  state_ = next;
  schedule();
}

bool WindowKeeper::onState(GdkEventWindowState* ev) {
  if (!(ev->changed_mask & GDK_WINDOW_STATE_MAXIMIZED)) return false;
  WindowState next = state_.value_or(WindowState{});
  next.maximized = (ev->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
  // With nothing stored yet, the current size is filled in so that the first saved state has one.
  if (!state_) window_.get_size(next.width, next.height);
  if (!(state_ && *state_ == next)) {
    state_ = next;
    schedule();
  }
  return false;
}

void WindowKeeper::schedule() {
  dirty_ = true;
  save_.start(kSaveDelayMs, [this] { flush(); });
}

void WindowKeeper::flush() {
  save_.stop();
  // The timer is stopped first so that a flush from hide or the destructor leaves no later write;
  // a side below WindowState::kMinSide is never written, and dirty_ then stays set.
  if (!dirty_ || !state_ || state_->width < WindowState::kMinSide || state_->height < WindowState::kMinSide) return;
  dirty_ = false;
  (void)state_->save(store_);
}

}  // namespace vm
