#pragma once
// A stack of screens with named routes.

#include <gtkmm.h>

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "async/task.h"
#include "toolkit/screen.h"

namespace vm {

// The result a screen is popped with; openers may wait for it or ignore it.
class Opened {
 public:
  Opened(Task<std::any> t) : popped_(std::move(t)) {}

  // What the screen was popped with, when it is a T; nothing otherwise (a
  // screen closed by the back action, or with another kind of result).
  template <typename T>
  Task<std::optional<T>> result() const {
    // Completed from the pop rather than by a coroutine: see dialogs.h.
    TaskSource<std::optional<T>> typed;
    popped_.onDone([typed, popped = popped_]() mutable {
      if (popped.failed()) return typed.setValue(std::nullopt);
      const std::any& v = popped.value();
      const T* p = std::any_cast<T>(&v);
      typed.setValue(p ? std::optional<T>(*p) : std::nullopt);
    });
    return typed.task();
  }
  // Completes when the screen has gone, whatever with.
  Task<void> closed() const { return discardValue(popped_); }
  bool done() const { return popped_.done(); }

 private:
  Task<std::any> popped_;
};

class Navigator : public Gtk::Stack {
 public:
  using Builder = std::function<Screen*()>;
  using RouteTable = std::map<std::string, Builder>;

  Navigator();
  ~Navigator() override;

  void setRoutes(RouteTable routes) { routes_ = std::move(routes); }
  bool hasRoute(const std::string& path) const { return routes_.count(path) > 0; }

  // Each takes ownership of the screen and completes with the result it is popped with.
  Opened push(Screen* screen);
  Opened pushNamed(const std::string& path);
  // The screen on top goes, with no way back to it.
  Opened replace(Screen* screen);
  Opened replaceNamed(const std::string& path);
  // `replacement` takes the place of `old` wherever it stands, and `old` goes
  // with no way back to it; what is on top stays on top. When `old` is no
  // longer on the stack, `replacement` is deleted and nothing changes.
  Opened replace(Screen* old, Screen* replacement);
  // Every screen goes; the new one is alone on the stack.
  Opened clearAndPush(Screen* screen);
  Opened clearAndPushNamed(const std::string& path);

  // Closes the top screen whatever it says (not the last one).
  void pop(std::any result = {});
  // The back action: closes the top screen if it agrees. Returns whether it went.
  bool maybePop();

  // What a request from outside the program (a desktop notice's click, a
  // link) opens: at once, or, while a screen that holds off the outside is on
  // the stack, in order once the last such screen has gone.
  void openFromOutside(std::function<void()> open);
  // Whether such a screen is on the stack.
  bool holdsOffOutside() const;

  Screen* top() const;
  std::vector<Screen*> screens() const { return stack_; }
  size_t depth() const { return stack_.size(); }
  // The route each screen was opened by ("" for screens opened as objects).
  std::string routeOf(const Screen* s) const;

  static Navigator* of(Gtk::Widget& w);

  sigc::signal<void()>& signalChanged() { return changed_; }

 private:
  Screen* build(const std::string& path);
  void present(Screen* screen, Gtk::StackTransitionType transition);
  void discard(Screen* screen, std::any result);
  void sweep();
  void runWaiting();

  RouteTable routes_;
  std::vector<Screen*> stack_;
  std::vector<Screen*> leaving_;
  std::map<const Screen*, std::string> routeNames_;
  int serial_ = 0;
  sigc::signal<void()> changed_;
  std::vector<std::function<void()>> waiting_;  // opened from outside, held off
  LifetimeOwner life_;
};

}  // namespace vm
