#pragma once
// An animation controller: a value running from 0 to 1 over a duration,
// advanced by the owner widget's frame clock.

#include <gtkmm.h>

#include <functional>

#include "toolkit/curves.h"

namespace vm {

class AnimationController {
 public:
  AnimationController(Gtk::Widget& owner, unsigned durationMs);
  ~AnimationController();
  AnimationController(const AnimationController&) = delete;
  AnimationController& operator=(const AnimationController&) = delete;

  void forward(double from = 0.0);
  void reverse();
  void stop();
  // Jumps to a value without animating.
  void set(double value);

  double value() const { return value_; }
  bool running() const { return tick_ != 0; }
  // Whether a controller whose widget is shown inside `top` is between its
  // start and its end (a hidden widget's clock does not tick).
  static bool anyRunningWithin(Gtk::Widget& top);
  // The value through a curve.
  double eased(const Curve& c) const { return c(value_); }

  // Called on every frame while running, and once at the end.
  std::function<void()> onTick;
  std::function<void()> onDone;

 private:
  static gboolean tickCb(GtkWidget*, GdkFrameClock* clock, gpointer self);
  void start(double from, double to);
  static void* ownerGone(void* self);
  // The tick callback went (removed, finished or gone with the owner).
  void tickedOff();
  // Null once the owner's C++ object is gone (a modal's scrim can go first).
  Gtk::Widget* owner_;
  unsigned durationMs_;
  double value_ = 0, from_ = 0, to_ = 1;
  gint64 startUs_ = -1;
  guint tick_ = 0;
};

}  // namespace vm
