// The bare window again, through gtkmm: shows what the C++ binding adds
// before any of Velmora's own code.

#include <gtkmm.h>

#include <cstdlib>

int main(int argc, char** argv) {
  auto app = Gtk::Application::create("com.velmora.BareGtkmmWindow", Gio::APPLICATION_NON_UNIQUE);
  Gtk::ApplicationWindow* window = nullptr;
  sigc::connection painted;

  app->signal_activate().connect([&] {
    window = new Gtk::ApplicationWindow(app);
    window->set_default_size(1280, 720);
    window->set_title("Bare gtkmm window");
    window->show();

    const bool quit = std::getenv("VELMORA_QUIT_AFTER_FIRST_FRAME");
    if (!quit && !std::getenv("VELMORA_REPORT_FIRST_FRAME")) return;
    // The same rule as the other two: report the first real paint.
    auto clock = window->get_frame_clock();
    if (!clock) return;
    painted = clock->signal_after_paint().connect([&, quit] {
      painted.disconnect();
      g_print("first-frame-us %" G_GINT64_FORMAT "\n", g_get_monotonic_time());
      if (quit) app->quit();
    });
  });

  const int status = app->run(argc, argv);
  delete window;
  return status;
}
