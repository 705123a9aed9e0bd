#include "toolkit/after_frame.h"

namespace vm {

namespace {

struct Pending {
  GWeakRef widget;
  std::function<void()> work;

  Pending(GtkWidget* w, std::function<void()> f) : work(std::move(f)) { g_weak_ref_init(&widget, w); }
  ~Pending() { g_weak_ref_clear(&widget); }
  static void drop(gpointer p) { delete static_cast<Pending*>(p); }
};

gboolean runIfThere(gpointer data) {
  auto* p = static_cast<Pending*>(data);
  if (auto* w = g_weak_ref_get(&p->widget)) {
    p->work();
    g_object_unref(w);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

void afterNextFrame(GtkWidget* widget, std::function<void()> work) {
  // A tick runs in the update phase of the frame it belongs to; an idle added
  // there runs once that frame's paint is done.
  gtk_widget_add_tick_callback(
      widget,
      [](GtkWidget* w, GdkFrameClock*, gpointer data) -> gboolean {
        auto* p = static_cast<Pending*>(data);
        g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, runIfThere, new Pending(w, std::move(p->work)), Pending::drop);
        return G_SOURCE_REMOVE;
      },
      new Pending(widget, std::move(work)), Pending::drop);
}

void afterNextFrame(Gtk::Widget& widget, std::function<void()> work) {
  // Tied to the C++ object too: it may go while its GTK widget lives on.
  sigc::slot<void()> tracked = sigc::track_obj(std::move(work), widget);
  afterNextFrame(widget.gobj(), [tracked] { tracked(); });
}

}  // namespace vm
