#include "toolkit/pull_to_refresh.h"

#include <algorithm>
#include <cmath>

#include "toolkit/style.h"

namespace vm {

namespace {
constexpr int kDisc = 40;        // the indicator's diameter
constexpr int kRestTop = 16;     // where it rests while refreshing
constexpr double kWheelStep = 28;  // pull per wheel notch
constexpr unsigned kReleaseMs = 220;  // a pause this long ends a wheel pull
}  // namespace

PullToRefresh::PullToRefresh(Action onRefresh) : onRefresh_(std::move(onRefresh)) {
  scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller_.set_kinetic_scrolling(true);
  add(scroller_);
  scroller_.show();

  // A small raised disc with the ring, in the card colour of the theme in use.
  disc_.set_size_request(kDisc, kDisc);
  addClass(disc_, "refresh-disc");
  // Centred by alignment only: an expand flag would travel up and stretch the page.
  ring_.set_halign(Gtk::ALIGN_CENTER);
  ring_.set_valign(Gtk::ALIGN_CENTER);
  disc_.pack_start(ring_, Gtk::PACK_EXPAND_WIDGET);
  disc_.set_halign(Gtk::ALIGN_CENTER);
  disc_.set_valign(Gtk::ALIGN_START);
  add_overlay(disc_);
  set_overlay_pass_through(disc_, true);
  signal_get_child_position().connect(sigc::mem_fun(*this, &PullToRefresh::placeIndicator), false);
  disc_.show_all();
  disc_.set_no_show_all(true);
  disc_.hide();

  drop_.onTick = [this] {
    shownAt_ = drop_.value();
    disc_.set_visible(shownAt_ > 0.001 || refreshing_);
    disc_.set_opacity(std::min(1.0, shownAt_ * 1.5));
    queue_resize();
  };

  // Before the scrolled window, which would swallow the wheel at the top.
  scroller_.signal_scroll_event().connect(sigc::mem_fun(*this, &PullToRefresh::onScroll), false);
  scroller_.signal_edge_overshot().connect([this](Gtk::PositionType pos) {
    if (pos == Gtk::POS_TOP) refresh();
  });
}

PullToRefresh::~PullToRefresh() {
  life_.end();
}

void PullToRefresh::setContent(Gtk::Widget& content) {
  if (scroller_.get_child()) scroller_.remove();
  scroller_.add(*Gtk::manage(&content));
  scroller_.get_child()->show();  // the viewport the scroller may have put around it
  content.show();
}

bool PullToRefresh::onScroll(GdkEventScroll* ev) {
  if (refreshing_) return false;
  auto adj = scroller_.get_vadjustment();
  bool atTop = adj->get_value() <= adj->get_lower() + 0.5;
  double dy = 0;
  if (ev->direction == GDK_SCROLL_UP) dy = -1;
  else if (ev->direction == GDK_SCROLL_DOWN) dy = 1;
  else if (ev->direction == GDK_SCROLL_SMOOTH) dy = ev->delta_y;
  if (!atTop || dy >= 0) {
    if (pull_ > 0) settleBack();
    return false;
  }
  setPull(pull_ + (-dy) * kWheelStep);
  if (pull_ >= kTrigger) {
    refresh();
  } else {
    release_.start(kReleaseMs, [this] { settleBack(); });
  }
  return true;
}

void PullToRefresh::setPull(double pull) {
  pull_ = std::clamp(pull, 0.0, kTrigger);
  drop_.set(pull_ / kTrigger);
  ring_.setProgress(pull_ / kTrigger);
}

void PullToRefresh::settleBack() {
  release_.stop();
  pull_ = 0;
  if (!refreshing_) drop_.reverse();
}

void PullToRefresh::refresh() {
  if (refreshing_ || !onRefresh_) return;
  refreshing_ = true;
  release_.stop();
  pull_ = 0;
  ring_.setProgress(std::nullopt);
  ring_.start();
  disc_.show();
  drop_.forward(shownAt_);
  Task<void> work = onRefresh_();
  auto finish = [this] {
    refreshing_ = false;
    ring_.stop();
    drop_.reverse();
  };
  if (work.valid())
    life_.onDone(work, finish);
  else
    finish();
}

bool PullToRefresh::placeIndicator(Gtk::Widget* w, Gdk::Rectangle& where) {
  if (w != &disc_) return false;
  const int width = get_allocated_width();
  // From just above the top edge down to its resting place.
  const double y = -kDisc + (kRestTop + kDisc) * shownAt_;
  where.set_x((width - kDisc) / 2);
  where.set_y(int(std::lround(y)));
  where.set_width(kDisc);
  where.set_height(kDisc);
  return true;
}

}  // namespace vm
