/* A plain GTK 3 application with one empty window: the baseline that
 * velmora-bench compares the Velmora bundle with. */

#include <gtk/gtk.h>

static gulong after_paint_handler;

/* The same rule as the Velmora host, so both are measured alike: report when
 * the window has really been painted the first time; quit then if asked to. */
static void after_paint_cb(GdkFrameClock *clock, GApplication *application) {
  g_signal_handler_disconnect(clock, after_paint_handler);
  g_print("first-frame-us %" G_GINT64_FORMAT "\n", g_get_monotonic_time());
  if (g_getenv("VELMORA_QUIT_AFTER_FIRST_FRAME")) g_application_quit(application);
}

static void activate_cb(GtkApplication *application, gpointer user_data) {
  GtkWidget *window = gtk_application_window_new(application);
  gtk_window_set_default_size(GTK_WINDOW(window), 1280, 720);
  gtk_window_set_title(GTK_WINDOW(window), "Bare GTK window");
  gtk_widget_show(window);

  if (g_getenv("VELMORA_QUIT_AFTER_FIRST_FRAME") || g_getenv("VELMORA_REPORT_FIRST_FRAME")) {
    GdkFrameClock *clock = gtk_widget_get_frame_clock(window);
    if (clock)
      after_paint_handler = g_signal_connect(clock, "after-paint", G_CALLBACK(after_paint_cb), application);
  }
}

int main(int argc, char **argv) {
  /* Non-unique like the Velmora host: no single-instance handshake on either side. */
  GtkApplication *app = gtk_application_new("com.velmora.BareGtkWindow", G_APPLICATION_NON_UNIQUE);
  g_signal_connect(app, "activate", G_CALLBACK(activate_cb), NULL);
  int status = g_application_run(G_APPLICATION(app), argc, argv);
  g_object_unref(app);
  return status;
}
