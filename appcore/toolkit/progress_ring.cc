#include "toolkit/progress_ring.h"

#include <algorithm>
#include <cmath>

#include "toolkit/curves.h"

namespace vm {

namespace {
constexpr double kCycleSec = 1.333;  // one grow-and-shrink of the arc
constexpr double kTurnSec = 2.222;   // one turn of the whole ring
constexpr double kMinSweep = 0.06, kMaxSweep = 0.75;  // shares of the circle
}  // namespace

ProgressRing::ProgressRing(int diameter, double stroke) : stroke_(stroke) {
  set_size_request(diameter, diameter);
  set_halign(Gtk::ALIGN_CENTER);
  set_valign(Gtk::ALIGN_CENTER);
  property_active().signal_changed().connect([this] { sync(); });
}

ProgressRing::~ProgressRing() {
  if (tick_ && gobj()) gtk_widget_remove_tick_callback(GTK_WIDGET(gobj()), tick_);
}

void ProgressRing::setProgress(std::optional<double> share) {
  share_ = share;
  queue_draw();
}

void ProgressRing::on_map() {
  Gtk::Spinner::on_map();
  sync();
}

void ProgressRing::on_unmap() {
  Gtk::Spinner::on_unmap();
  sync();
}

// Frames are asked for only while the ring turns and can be seen.
void ProgressRing::sync() {
  bool want = property_active().get_value() && get_mapped();
  if (want && !tick_) {
    tick_ = gtk_widget_add_tick_callback(GTK_WIDGET(gobj()), onTick, this, nullptr);
  } else if (!want && tick_) {
    gtk_widget_remove_tick_callback(GTK_WIDGET(gobj()), tick_);
    tick_ = 0;
  }
  queue_draw();
}

gboolean ProgressRing::onTick(GtkWidget* w, GdkFrameClock*, gpointer) {
  gtk_widget_queue_draw(w);
  return G_SOURCE_CONTINUE;
}

bool ProgressRing::on_draw(const Cairo::RefPtr<Cairo::Context>& cr) {
  const double w = get_allocated_width(), h = get_allocated_height();
  const double r = std::min(w, h) / 2 - stroke_ / 2;
  if (r <= 0) return true;
  double start = -M_PI / 2, sweep = 0;
  if (property_active().get_value()) {
    auto* clock = gtk_widget_get_frame_clock(GTK_WIDGET(gobj()));
    double t = clock ? gdk_frame_clock_get_frame_time(clock) / 1e6 : g_get_monotonic_time() / 1e6;
    // The head runs ahead in the first half of a cycle, the tail catches up in the second.
    double phase = std::fmod(t, kCycleSec) / kCycleSec;
    double cycles = std::floor(t / kCycleSec);
    static const Curve ease = curves::easeInOut();
    double head = ease(std::min(1.0, phase * 2)) * (kMaxSweep - kMinSweep);
    double tail = ease(std::max(0.0, phase * 2 - 1)) * (kMaxSweep - kMinSweep);
    sweep = (kMinSweep + head - tail) * 2 * M_PI;
    // Each cycle starts where the last one's tail stopped.
    double offset = std::fmod(cycles * (kMaxSweep - kMinSweep), 1.0) + tail;
    start += (std::fmod(t, kTurnSec) / kTurnSec + offset) * 2 * M_PI;
  } else if (share_) {
    sweep = std::clamp(*share_, 0.0, 1.0) * kMaxSweep * 2 * M_PI;
  } else {
    return true;
  }
  Gdk::RGBA c = get_style_context()->get_color(get_style_context()->get_state());
  cr->set_source_rgba(c.get_red(), c.get_green(), c.get_blue(), c.get_alpha());
  cr->set_line_width(stroke_);
  cr->set_line_cap(Cairo::LINE_CAP_ROUND);
  cr->arc(w / 2, h / 2, r, start, start + sweep);
  cr->stroke();
  return true;
}

}  // namespace vm
