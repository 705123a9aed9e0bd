#pragma once
// The animated splash: decides between the sign-in and the home route.

#include "data/api/token_store.h"
#include "toolkit/animation.h"
#include "toolkit/screen.h"
#include "toolkit/timer.h"

namespace vm {

class SplashPage : public Screen {
 public:
  explicit SplashPage(const TokenStore& tokens);

  static constexpr unsigned kAnimationMs = 900;
  static constexpr unsigned kDelayMs = 1900;

  // The full-window gradient behind the group: all the splash's first frame shows.
  static void paintBackground(const Cairo::RefPtr<Cairo::Context>& cr, double w, double h);

 private:
  bool onDraw(const Cairo::RefPtr<Cairo::Context>& cr);
  void leave();

  struct Still {
    Cairo::RefPtr<Cairo::Surface> surface;
    int x = 0, y = 0;            // where it stands on the canvas
    int canvasW = 0, canvasH = 0;  // the canvas it was drawn for
  };
  Still still_;  // the mark and the words at full size, while they zoom in

  const TokenStore& tokens_;
  Gtk::DrawingArea canvas_;
  AnimationController controller_{canvas_, kAnimationMs};
  OneShotTimer delay_;
};

}  // namespace vm
