/*
 * stack_ holds the screens in order, top last, each also a Gtk::Stack page with its own name. A
 * screen that goes is retired with its result, then waits in leaving_ until no transition runs and
 * it is no longer the visible child, when sweep() destroys it. changed_ fires after every change
 * and, from an idle callback, runs requests from outside held off while a holding screen stood.
 * Idle callbacks check a life_ token, so none runs after the navigator is gone.
 */
#include "toolkit/navigator.h"
#include "toolkit/discard.h"

#include <algorithm>
#include <stdexcept>

namespace vm {

namespace {
constexpr unsigned kTransitionMs = 220;
}

Navigator::Navigator() {
  set_transition_duration(kTransitionMs);
  set_hhomogeneous(true);
  set_vhomogeneous(true);
  // Screens that left are removed once the transition that hides them is over.
  property_transition_running().signal_changed().connect([this] {
    // Called at each transition's end, so leaving screens vanish only once hidden.
    if (!get_transition_running()) sweep();
  });
  // Once the stack has changed, what waited may go (after the change is over).
  changed_.connect([this] {
    // Deferred to idle so the open runs after the present change has finished.
    if (waiting_.empty() || holdsOffOutside()) return;
    Glib::signal_idle().connect_once([this, life = life_.token()] {
      if (life) runWaiting();
    });
  });
}

Navigator::~Navigator() {
  // Screens still held are retired with an empty result as the navigator goes.
  for (auto* s : stack_) s->retire({});
  for (auto* s : leaving_) s->retire({});
}

Screen* Navigator::build(const std::string& path) {
  auto it = routes_.find(path);
  if (it == routes_.end()) throw std::logic_error("no route " + path);
  Screen* s = it->second();
  // Forgotten again in discard(), so routeOf() answers "" for a screen that left.
  routeNames_[s] = path;
  return s;
}

std::string Navigator::routeOf(const Screen* s) const {
  auto it = routeNames_.find(s);
  return it == routeNames_.end() ? "" : it->second;
}

Screen* Navigator::top() const { return stack_.empty() ? nullptr : stack_.back(); }

Navigator* Navigator::of(Gtk::Widget& w) {
  for (Gtk::Widget* p = &w; p; p = p->get_parent())
    if (auto* nav = dynamic_cast<Navigator*>(p)) return nav;
  return nullptr;
}

void Navigator::present(Screen* screen, Gtk::StackTransitionType transition) {
  Gtk::manage(screen);
  // Page names must differ; the serial only grows, so a name is never reused.
  add(*screen, "s" + std::to_string(++serial_));
  screen->show();
  stack_.push_back(screen);
  screen->updateBack();
  // Unmapped, the change happens without animation.
  set_transition_type(get_mapped() ? transition : Gtk::STACK_TRANSITION_TYPE_NONE);
  set_visible_child(*screen);
  screen->ensureSetUp();
  screen->focusFirstField();
  changed_.emit();
}

void Navigator::discard(Screen* screen, std::any result) {
  routeNames_.erase(screen);
  screen->retire(std::move(result));
  leaving_.push_back(screen);
  // A running transition calls sweep() as it ends; otherwise sweep is tried on idle, once a
  // transition started meanwhile could be running.
  if (!get_transition_running()) {
    // Let the transition start first; if none runs, sweep on the next turn.
    Glib::signal_idle().connect_once([this, life = life_.token()] {
      if (life && !get_transition_running()) sweep();
    });
  }
}

void Navigator::sweep() {
  auto leaving = std::move(leaving_);
  leaving_.clear();
  for (auto* s : leaving) {
    // The visible child cannot be destroyed yet; it waits for a later sweep.
    if (get_visible_child() == s) {
      leaving_.push_back(s);
      continue;
    }
    vm::discard(*s);
  }
}

Opened Navigator::push(Screen* screen) {
  present(screen, Gtk::STACK_TRANSITION_TYPE_SLIDE_LEFT);
  return screen->resultTask();
}

Opened Navigator::pushNamed(const std::string& path) { return push(build(path)); }

Opened Navigator::replace(Screen* screen) {
  Screen* old = top();
  // Taken off before present() pushes the new screen, and discarded only after it, so the
  // crossfade starts from the old one.
  if (old) stack_.pop_back();
  present(screen, Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  if (old) discard(old, {});
  return screen->resultTask();
}

Opened Navigator::replace(Screen* old, Screen* replacement) {
  if (old && old == top()) return replace(replacement);
  auto at = std::find(stack_.begin(), stack_.end(), old);
  if (!old || at == stack_.end()) {
    // Nothing managed it yet, so it is deleted here; the caller must not use it afterwards.
    delete replacement;
    return readyTask(std::any());
  }
  Gtk::manage(replacement);
  add(*replacement, "s" + std::to_string(++serial_));
  replacement->show();
  *at = replacement;
  replacement->updateBack();
  replacement->ensureSetUp();
  discard(old, {});
  changed_.emit();
  return replacement->resultTask();
}

Opened Navigator::replaceNamed(const std::string& path) { return replace(build(path)); }

Opened Navigator::clearAndPush(Screen* screen) {
  auto old = std::move(stack_);
  stack_.clear();
  present(screen, Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  // Discarded from the top down.
  for (auto it = old.rbegin(); it != old.rend(); ++it) discard(*it, {});
  return screen->resultTask();
}

Opened Navigator::clearAndPushNamed(const std::string& path) { return clearAndPush(build(path)); }

void Navigator::pop(std::any result) {
  // The last screen is never popped.
  if (stack_.size() < 2) return;
  Screen* old = stack_.back();
  stack_.pop_back();
  Screen* below = stack_.back();
  set_transition_type(get_mapped() ? Gtk::STACK_TRANSITION_TYPE_SLIDE_RIGHT : Gtk::STACK_TRANSITION_TYPE_NONE);
  // Shown before the discard, so the screen below is visible and the leaving one is not when
  // sweep() runs.
  set_visible_child(*below);
  discard(old, std::move(result));
  changed_.emit();
}

void Navigator::openFromOutside(std::function<void()> open) {
  waiting_.push_back(std::move(open));
  // Runs at once when nothing holds off; otherwise the request waits for changed_.
  runWaiting();
}

bool Navigator::holdsOffOutside() const {
  return std::any_of(stack_.begin(), stack_.end(), [](const Screen* s) { return s->holdsOffOutside(); });
}

void Navigator::runWaiting() {
  if (holdsOffOutside()) return;
  // Moved out before running, so requests added while these run wait for the next run.
  auto waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& open : waiting) open();
}

bool Navigator::maybePop() {
  Screen* t = top();
  // A lone screen is never asked canPop().
  if (!t || stack_.size() < 2 || !t->canPop()) return false;
  pop();
  return true;
}

}  // namespace vm
