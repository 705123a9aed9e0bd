/*
 * Implements the tappable surface: a mouse release inside the box, Enter or Space, and the
 * accessible click all end in fire(), which runs a copy of the action. Each press adds a ripple
 * stamped with frame-clock times, and animate() installs a single tick callback that redraws every
 * frame and removes itself once every released ripple has faded. on_draw paints the stylesheet's
 * background and frame, then, only while tappable, a hover or focus layer, the ripples and a focus
 * ring, all clipped to the corner radius. Clearing the action or unmapping drops hover, press and
 * ripple state.
 */
#include "toolkit/ink_box.h"

#include <algorithm>
#include <cmath>

#include "toolkit/theme_tokens.h"
#include "toolkit/accessible.h"
#include "toolkit/curves.h"
#include "toolkit/style.h"

namespace vm {

namespace {
// Material's state layer opacities and ripple timing.
constexpr double kHover = 0.08, kFocus = 0.10, kRipple = 0.12;
// Microseconds, the frame clock's unit: a ripple grows for 300 ms and shows at least 225 ms from
// its start before a 200 ms fade. Pressed at 0 and released at 100 ms, it starts fading at 225 ms
// and is dropped after 425 ms.
constexpr gint64 kExpandUs = 300000, kMinShowUs = 225000, kFadeUs = 200000;

// Without a frame clock (not realized yet) it falls back to the monotonic clock, so start, release
// and draw times stay in one unit.
gint64 frameTime(Gtk::Widget& w) {
  auto* clock = gtk_widget_get_frame_clock(w.gobj());
  return clock ? gdk_frame_clock_get_frame_time(clock) : g_get_monotonic_time();
}
}  // namespace

InkBox::InkBox(double radius) : radius_(radius) {
  set_visible_window(false);
  set_above_child(false);
}

InkBox::~InkBox() {
  // The tick callback holds a raw pointer to this box, so it must not outlive it.
  if (tick_ && gobj()) gtk_widget_remove_tick_callback(GTK_WIDGET(gobj()), tick_);
  forgetWidget(accessible_);
}

Glib::RefPtr<Atk::Object> InkBox::get_accessible_vfunc() {
  // Built once on first request; its callbacks read tappable() and call tap() when used, so later
  // setOnTap calls need no rebuild.
  if (!accessible_) accessible_ = pressableAccessible(*this, [this] { return tappable(); }, [this] { tap(); });
  return accessible_;
}

void InkBox::setOnTap(std::function<void()> onTap) {
  onTap_ = std::move(onTap);
  bool on = tappable();
  set_can_focus(on);
  // Events are added only when an action arrives and never removed; every handler checks
  // tappable() instead.
  if (on) add_events(Gdk::BUTTON_PRESS_MASK | Gdk::BUTTON_RELEASE_MASK | Gdk::ENTER_NOTIFY_MASK |
                     Gdk::LEAVE_NOTIFY_MASK | Gdk::KEY_PRESS_MASK);
  // Turning inert mid-press drops the hover layer and ripples; a running tick then finds no
  // ripples and removes itself.
  if (!on) {
    hover_ = pressed_ = false;
    ripples_.clear();
  }
  updateAccessible();
  queue_draw();
}

void InkBox::setTitle(const std::string& title) {
  title_ = title;
  updateAccessible();
}

void InkBox::updateAccessible() {
  if (tappable()) {
    setAccessibleRole(*this, ATK_ROLE_PUSH_BUTTON);
    setAccessibleName(*this, title_.empty() ? firstShownText(*this) : title_);
    // readAsButton_ makes the reset below run only for a box that was read as a button, so a
    // never-tappable box keeps the role GTK gives it.
    readAsButton_ = true;
  } else if (readAsButton_) {
    // Inert again: a panel, as GTK reads a box.
    setAccessibleRole(*this, ATK_ROLE_PANEL);
    setAccessibleName(*this, "");
    readAsButton_ = false;
  }
}

void InkBox::setRadius(double radius) {
  radius_ = radius;
  queue_draw();
}

void InkBox::tap() {
  if (!tappable()) return;
  startRipple(get_allocated_width() / 2.0, get_allocated_height() / 2.0);
  // Released at once, so the centred ripple fades as soon as it has shown its minimum time.
  releaseRipples();
  fire();
}

void InkBox::fire() {
  // The action may take the box down (a navigation): copy it and touch nothing after.
  auto action = onTap_;
  action();
}

bool InkBox::on_button_press_event(GdkEventButton* ev) {
  // Double and triple clicks arrive with other event types and are ignored here, so they start no
  // extra ripple.
  if (!tappable() || ev->button != 1 || ev->type != GDK_BUTTON_PRESS) return false;
  pressed_ = true;
  startRipple(ev->x, ev->y);
  return true;
}

bool InkBox::on_button_release_event(GdkEventButton* ev) {
  if (!tappable() || ev->button != 1 || !pressed_) return false;
  pressed_ = false;
  releaseRipples();
  // Moving off before releasing cancels the action; the ripple still fades.
  bool inside = ev->x >= 0 && ev->y >= 0 && ev->x < get_allocated_width() && ev->y < get_allocated_height();
  if (inside) fire();
  return true;
}

bool InkBox::on_enter_notify_event(GdkEventCrossing* ev) {
  // ev->window is the box's own input area: the hand shows over it only.
  GdkCursor* hand = tappable() ? gdk_cursor_new_from_name(gdk_window_get_display(ev->window), "pointer") : nullptr;
  gdk_window_set_cursor(ev->window, hand);
  if (hand) g_object_unref(hand);
  if (!tappable()) return false;
  hover_ = true;
  queue_draw();
  return false;
}

bool InkBox::on_leave_notify_event(GdkEventCrossing* ev) {
  if (ev->detail == GDK_NOTIFY_INFERIOR) return false;  // into a child: still over the box
  hover_ = false;
  queue_draw();
  return false;
}

bool InkBox::on_key_press_event(GdkEventKey* ev) {
  if (!tappable()) return false;
  switch (ev->keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
    case GDK_KEY_space:
    case GDK_KEY_KP_Space:
      tap();
      return true;
    default:
      // Other keys go to the base handler.
      return Gtk::EventBox::on_key_press_event(ev);
  }
}

void InkBox::on_map() {
  Gtk::EventBox::on_map();
  // The content may have changed since the action was set.
  if (tappable() && title_.empty()) updateAccessible();
}

void InkBox::on_unmap() {
  hover_ = pressed_ = false;
  // Clearing pressed_ stops a release after remapping from firing a press made before.
  ripples_.clear();
  Gtk::EventBox::on_unmap();
}

void InkBox::startRipple(double x, double y) {
  // release -1 marks a ripple still held.
  ripples_.push_back({x, y, frameTime(*this)});
  animate();
}

void InkBox::releaseRipples() {
  gint64 now = frameTime(*this);
  for (auto& r : ripples_)
    if (r.release < 0) r.release = now;
  animate();
}

void InkBox::animate() {
  queue_draw();
  // tick_ is nonzero while a callback is installed, so repeated presses never add a second one.
  if (!tick_ && !ripples_.empty()) tick_ = gtk_widget_add_tick_callback(GTK_WIDGET(gobj()), onTick, this, nullptr);
}

gboolean InkBox::onTick(GtkWidget*, GdkFrameClock* clock, gpointer data) {
  auto* self = static_cast<InkBox*>(data);
  gint64 now = gdk_frame_clock_get_frame_time(clock);
  // A released ripple lives until it has shown long enough and faded.
  std::erase_if(self->ripples_, [now](const Ripple& r) {
    // Pressed at 0 and released at 500 ms, a ripple goes once the frame time passes max(500, 225)
    // + 200 = 700 ms.
    return r.release >= 0 && now > std::max(r.release, r.start + kMinShowUs) + kFadeUs;
  });
  self->queue_draw();
  if (self->ripples_.empty()) {
    // Reset before removal so the next animate() installs a fresh callback.
    self->tick_ = 0;
    return G_SOURCE_REMOVE;
  }
  return G_SOURCE_CONTINUE;
}

bool InkBox::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  auto ctx = get_style_context();
  ctx->render_background(cr, 0, 0, w, h);
  ctx->render_frame(cr, 0, 0, w, h);

  if (tappable()) {
    Gdk::RGBA ink = ctx->get_color(ctx->get_state());
    cr->save();
    roundedRect(cr, 0, 0, w, h, radius_);
    cr->clip();
    // Focus takes precedence over hover; the two layers never add up.
    double layer = has_visible_focus() ? kFocus : hover_ ? kHover : 0;
    if (layer > 0) {
      cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), layer);
      cr->paint();
    }
    static const Curve ease = curves::easeOut();
    gint64 now = frameTime(*this);
    for (const auto& r : ripples_) {
      // The distance to the farthest corner, so a full-grown ripple covers the box: on 100×40
      // pressed at (10, 10), hypot(90, 30) ≈ 94.9.
      double reach = std::hypot(std::max(r.x, w - r.x), std::max(r.y, h - r.y));
      double grow = ease(std::clamp(double(now - r.start) / kExpandUs, 0.0, 1.0));
      double alpha = kRipple;
      if (r.release >= 0) {
        gint64 fadeFrom = std::max(r.release, r.start + kMinShowUs);
        alpha *= 1.0 - std::clamp(double(now - fadeFrom) / kFadeUs, 0.0, 1.0);
      }
      cr->set_source_rgba(ink.get_red(), ink.get_green(), ink.get_blue(), alpha);
      // The radius eases from 20% to 100% of that reach over kExpandUs, never under 1 pixel.
      cr->arc(r.x, r.y, std::max(1.0, reach * (0.2 + 0.8 * grow)), 0, 2 * M_PI);
      cr->fill();
    }
    cr->restore();
    if (has_visible_focus()) {
      // The focus ring, as the stylesheet draws it round buttons.
      setSourceColor(cr, currentTheme().focusRing);
      cr->set_line_width(2);
      // Inset 1 pixel so the 2-pixel line stays inside the box, with the radius reduced to follow
      // the same corner.
      roundedRect(cr, 1, 1, w - 2, h - 2, std::max(0.0, radius_ - 1));
      cr->stroke();
    }
  }
  // Children are drawn last, above the ink.
  return Gtk::EventBox::on_draw(cr);
}

}  // namespace vm
