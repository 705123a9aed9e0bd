// The bare window again, through gtkmm: shows what the C++ binding adds
// before any of Velmora's own code.

#include <gtkmm.h>

#include <cstdlib>

namespace {

bool quitAfterFirstFrame = false;

// The same rule as the other two: report the first real paint (gdkmm does not
// wrap "after-paint").
void afterPaint(GdkFrameClock* clock, gpointer app) {
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(afterPaint), app);
  g_print("first-frame-us %" G_GINT64_FORMAT "\n", g_get_monotonic_time());
  if (quitAfterFirstFrame) static_cast<Gtk::Application*>(app)->quit();
}

}  // namespace

int main(int argc, char** argv) {
  auto app = Gtk::Application::create("com.velmora.BareGtkmmWindow", Gio::APPLICATION_NON_UNIQUE);
  Gtk::ApplicationWindow* window = nullptr;
  quitAfterFirstFrame = std::getenv("VELMORA_QUIT_AFTER_FIRST_FRAME");
  const bool report = quitAfterFirstFrame || std::getenv("VELMORA_REPORT_FIRST_FRAME");

  app->signal_activate().connect([&] {
    window = new Gtk::ApplicationWindow(app);
    window->set_default_size(1280, 720);
    window->set_title("Bare gtkmm window");
    window->show();
    if (auto clock = window->get_frame_clock(); clock && report)
      g_signal_connect(clock->gobj(), "after-paint", G_CALLBACK(afterPaint), app.get());
  });

  const int status = app->run(argc, argv);
  delete window;
  return status;
}
