/*
 * Moves an AnimationController's value from a start to an end over its duration, one step per
 * frame of the owner widget's frame clock. Controllers with a tick installed sit in a process-wide
 * set that anyRunningWithin reads. start installs the tick and joins the set. Every exit goes
 * through tickedOff, which keeps tick_ and the set in step: stop, the owner's destroy notify, and
 * the final tick.
 */
#include "toolkit/animation.h"

#include <unordered_set>

namespace vm {

namespace {
// Controllers between their start and their end, in the whole process.
std::unordered_set<const AnimationController*>& runningControllers() {
  static std::unordered_set<const AnimationController*> running;
  return running;
}
}  // namespace

bool AnimationController::anyRunningWithin(Gtk::Widget& top) {
  for (const auto* c : runningControllers()) {
    Gtk::Widget* w = c->owner_;
    // Only mapped owners count, since a hidden widget's clock does not tick; is_ancestor takes in
    // owners nested at any depth under top.
    if (w && w->get_mapped() && (w == &top || w->is_ancestor(top))) return true;
  }
  return false;
}

AnimationController::AnimationController(Gtk::Widget& owner, unsigned durationMs)
    : owner_(&owner), durationMs_(durationMs) {
  owner.add_destroy_notify_callback(this, &AnimationController::ownerGone);
}

AnimationController::~AnimationController() {
  stop();
  if (owner_) owner_->remove_destroy_notify_callback(this);
}

void* AnimationController::ownerGone(void* self) {
  auto* c = static_cast<AnimationController*>(self);
  c->owner_ = nullptr;
  c->tickedOff();  // went with the widget
  return nullptr;
}

void AnimationController::tickedOff() {
  if (tick_) runningControllers().erase(this);
  tick_ = 0;
}

void AnimationController::stop() {
  // The owner's GTK object may already be gone when its C++ members are destroyed.
  if (tick_ && owner_ && owner_->gobj()) gtk_widget_remove_tick_callback(owner_->gobj(), tick_);
  tickedOff();
}

void AnimationController::set(double value) {
  stop();
  value_ = value;
  if (onTick) onTick();
}

void AnimationController::forward(double from) { start(from, 1.0); }
void AnimationController::reverse() { start(value_, 0.0); }

void AnimationController::start(double from, double to) {
  stop();
  from_ = from;
  to_ = to;
  value_ = from;
  // Negative, so that the first frame becomes the time origin and gives t = 0.
  startUs_ = -1;
  if (!owner_ || !owner_->gobj()) return;
  tick_ = gtk_widget_add_tick_callback(owner_->gobj(), tickCb, this, nullptr);
  if (tick_) runningControllers().insert(this);
  if (onTick) onTick();
}

gboolean AnimationController::tickCb(GtkWidget*, GdkFrameClock* clock, gpointer data) {
  auto* self = static_cast<AnimationController*>(data);
  gint64 now = gdk_frame_clock_get_frame_time(clock);
  if (self->startUs_ < 0) self->startUs_ = now;
  // Example: a 200 ms duration with 100000 µs since the first frame gives t = 0.5; a zero duration
  // gives 1 at once, so it finishes on its first frame.
  double t = self->durationMs_ ? double(now - self->startUs_) / (self->durationMs_ * 1000.0) : 1.0;
  bool finished = t >= 1.0;
  if (finished) t = 1.0;
  self->value_ = self->from_ + (self->to_ - self->from_) * t;
  // Cleared before the callbacks, so running() is false inside onDone, and a start from there
  // installs a fresh tick; the G_SOURCE_REMOVE returned below removes only this one.
  if (finished) self->tickedOff();
  if (self->onTick) self->onTick();
  if (finished && self->onDone) self->onDone();
  return finished ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

}  // namespace vm
