#include "my_application.h"

#include <string>
#include <vector>

#include "command_line.h"
#include "generated_plugin_registrant.h"
#include "velmora/embedding.h"

struct _MyApplication {
  GtkApplication parent_instance;
  char** dart_entrypoint_arguments;
  // The one window's view; cleared when the window goes.
  VmView* view;
  gboolean window_shown;
};

G_DEFINE_TYPE(MyApplication, my_application, GTK_TYPE_APPLICATION)

// For the benchmark and the tests: what the desktop asked of the program.
static bool reporting() {
  return g_getenv("VELMORA_QUIT_AFTER_FIRST_FRAME") || g_getenv("VELMORA_REPORT_FIRST_FRAME");
}

// For the benchmark and the smoke test: report when the window has really been
// painted; quit then if asked to.
static void after_paint_cb(GdkFrameClock* clock, GApplication* application) {
  g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(after_paint_cb), application);
  g_print("first-frame-us %" G_GINT64_FORMAT "\n", g_get_monotonic_time());
  if (g_getenv("VELMORA_QUIT_AFTER_FIRST_FRAME")) g_application_quit(application);
}

// Shows the window once the module has drawn its first frame.
static void first_frame_cb(MyApplication* self, VmView* view) {
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(view));
  gtk_widget_show(window);
  self->window_shown = TRUE;
  if (reporting()) {
    GdkFrameClock* clock = gtk_widget_get_frame_clock(window);
    if (clock) g_signal_connect(clock, "after-paint", G_CALLBACK(after_paint_cb), self);
  }
}

static void create_window(MyApplication* self) {
  GtkWindow* window = GTK_WINDOW(gtk_application_window_new(GTK_APPLICATION(self)));
  gtk_window_set_default_size(window, 1280, 720);
  gtk_window_set_title(window, "velmora");

  g_autoptr(VmProject) project = vm_project_new();
  vm_project_set_entrypoint_arguments(project, self->dart_entrypoint_arguments);

  VmView* view = vm_view_new(project);
  GdkRGBA background_color;
  gdk_rgba_parse(&background_color, "#000000");
  vm_view_set_background_color(view, &background_color);
  gtk_widget_show(GTK_WIDGET(view));
  gtk_container_add(GTK_CONTAINER(window), GTK_WIDGET(view));
  self->view = view;
  g_object_add_weak_pointer(G_OBJECT(view), reinterpret_cast<gpointer*>(&self->view));

  g_signal_connect_swapped(view, "first-frame", G_CALLBACK(first_frame_cb), self);
  gtk_widget_realize(GTK_WIDGET(view));

  fl_register_plugins(vm_view_get_plugin_registry(view));

  gtk_widget_grab_focus(GTK_WIDGET(view));
}

// One window per user: a later start brings it forward. Before its first
// frame it is still hidden, and shows itself when ready.
static void bring_forward(MyApplication* self) {
  if (!self->view) {
    create_window(self);
    return;
  }
  if (!self->window_shown) return;
  GtkWidget* window = gtk_widget_get_toplevel(GTK_WIDGET(self->view));
  if (GTK_IS_WINDOW(window)) gtk_window_present(GTK_WINDOW(window));
}

static void my_application_activate(GApplication* application) {
  MyApplication* self = MY_APPLICATION(application);
  if (reporting()) g_print("activate\n");
  bring_forward(self);
}

// Links, from this start's command line, a later one or the desktop.
static void my_application_open(GApplication* application, GFile** files, gint n_files, const gchar*) {
  MyApplication* self = MY_APPLICATION(application);
  bring_forward(self);
  for (gint i = 0; i < n_files && self->view; ++i) {
    g_autofree gchar* uri = g_file_get_uri(files[i]);
    if (reporting()) g_print("open %s\n", uri);
    vm_view_open_link(self->view, uri);
  }
}

static gboolean my_application_local_command_line(GApplication* application, gchar*** arguments,
                                                  int* exit_status) {
  MyApplication* self = MY_APPLICATION(application);
  // Everything after the program name goes to the module.
  self->dart_entrypoint_arguments = g_strdupv(*arguments + 1);

  std::vector<std::string> words;
  for (gchar** a = *arguments + 1; a && *a; ++a) words.emplace_back(*a);
  const velmora_host::CommandLine line = velmora_host::readCommandLine(words);
  // Answered here, before any display or bus is touched.
  switch (line.ask) {
    case velmora_host::CommandLine::Ask::help:
      g_print("%s", velmora_host::helpText());
      *exit_status = 0;
      return TRUE;
    case velmora_host::CommandLine::Ask::version:
      g_print("%s", velmora_host::versionText());
      *exit_status = 0;
      return TRUE;
    case velmora_host::CommandLine::Ask::error:
      g_printerr("velmora: noma'lum parametr: %s\nYordam: velmora --help\n", line.error.c_str());
      *exit_status = 2;
      return TRUE;
    case velmora_host::CommandLine::Ask::run:
      break;
  }
  if (line.service)
    g_application_set_flags(application, GApplicationFlags(g_application_get_flags(application) | G_APPLICATION_IS_SERVICE));

  g_autoptr(GError) error = nullptr;
  if (!g_application_register(application, nullptr, &error)) {
    g_warning("Failed to register: %s", error->message);
    *exit_status = 1;
    return TRUE;
  }

  // Handed to the running instance when there is one, else opened here.
  if (!line.links.empty()) {
    std::vector<GFile*> files;
    for (const std::string& link : line.links) files.push_back(g_file_new_for_uri(link.c_str()));
    g_application_open(application, files.data(), gint(files.size()), "");
    for (GFile* f : files) g_object_unref(f);
  } else if (!line.service) {
    g_application_activate(application);
  }
  *exit_status = 0;
  return TRUE;
}

static void my_application_startup(GApplication* application) {
  G_APPLICATION_CLASS(my_application_parent_class)->startup(application);
}

static void my_application_shutdown(GApplication* application) {
  G_APPLICATION_CLASS(my_application_parent_class)->shutdown(application);
}

static void my_application_dispose(GObject* object) {
  MyApplication* self = MY_APPLICATION(object);
  g_clear_pointer(&self->dart_entrypoint_arguments, g_strfreev);
  if (self->view) {
    g_object_remove_weak_pointer(G_OBJECT(self->view), reinterpret_cast<gpointer*>(&self->view));
    self->view = nullptr;
  }
  G_OBJECT_CLASS(my_application_parent_class)->dispose(object);
}

static void my_application_class_init(MyApplicationClass* klass) {
  G_APPLICATION_CLASS(klass)->activate = my_application_activate;
  G_APPLICATION_CLASS(klass)->open = my_application_open;
  G_APPLICATION_CLASS(klass)->local_command_line = my_application_local_command_line;
  G_APPLICATION_CLASS(klass)->startup = my_application_startup;
  G_APPLICATION_CLASS(klass)->shutdown = my_application_shutdown;
  G_OBJECT_CLASS(klass)->dispose = my_application_dispose;
}

static void my_application_init(MyApplication* self) {}

MyApplication* my_application_new() {
  // The application id owns its name on the session bus: a second start hands
  // its links to the first and ends.
  return MY_APPLICATION(g_object_new(my_application_get_type(), "application-id", APPLICATION_ID, "flags",
                                     G_APPLICATION_HANDLES_OPEN, nullptr));
}
