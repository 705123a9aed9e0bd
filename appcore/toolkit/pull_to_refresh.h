#pragma once
// A scrolled list that refreshes when pulled past its top: scrolling up
// beyond the top edge (wheel, touchpad, touch) brings down Material's refresh
// indicator and, once pulled far enough, runs the refresh action. F5 and
// Ctrl+R do the same while the list's screen is the one shown.

#include <gtkmm.h>

#include <functional>

#include "async/lifetime.h"
#include "async/task.h"
#include "toolkit/animation.h"
#include "toolkit/key_reload.h"
#include "toolkit/progress_ring.h"
#include "toolkit/timer.h"

namespace vm {

class PullToRefresh : public Gtk::Overlay, public KeyReloadable {
 public:
  // The indicator stays until the returned task completes, however it ends.
  using Action = std::function<Task<void>()>;

  explicit PullToRefresh(Action onRefresh);
  ~PullToRefresh() override;

  // The scrolled content; managed.
  void setContent(Gtk::Widget& content);
  Gtk::ScrolledWindow& scroller() { return scroller_; }

  // Runs the action now, with the indicator; does nothing while one runs.
  void refresh();
  bool refreshing() const { return refreshing_; }
  // The frame's reload key, when this is the innermost reloadable view shown.
  bool reloadFromKey() override {
    refresh();
    return true;
  }

  // How far the top must be overshot to refresh, in pixels of pull.
  static constexpr double kTrigger = 80;

 private:
  bool onScroll(GdkEventScroll* ev);
  void setPull(double pull);
  void settleBack();
  bool placeIndicator(Gtk::Widget* w, Gdk::Rectangle& where);

  Action onRefresh_;
  Gtk::ScrolledWindow scroller_;
  Gtk::Box disc_;
  ProgressRing ring_{24, 2.8};
  double pull_ = 0;  // 0..kTrigger while pulling
  double shownAt_ = 0;  // the indicator's drop, 0..1
  bool refreshing_ = false;
  OneShotTimer release_;
  AnimationController drop_{*this, 200};
  LifetimeOwner life_;
};

}  // namespace vm
