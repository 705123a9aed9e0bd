#include "embedding/load_pages.h"
#include "embedding/plugin_registry.h"
#include "module.h"

struct _VmView {
  GtkEventBox parent_instance;
  VmProject* project;
  VmPluginRegistry* registry;
  GdkRGBA background;
  gboolean started;
  gboolean first_frame_sent;
};

G_DEFINE_TYPE(VmView, vm_view, GTK_TYPE_EVENT_BOX)

enum { SIGNAL_FIRST_FRAME, N_SIGNALS };
static guint view_signals[N_SIGNALS];

static void vm_view_dispose(GObject* object) {
  VmView* self = VM_VIEW(object);
  g_clear_object(&self->project);
  if (self->registry) {
    vm_plugin_registry_free(self->registry);
    self->registry = nullptr;
  }
  G_OBJECT_CLASS(vm_view_parent_class)->dispose(object);
}

static void vm_view_realize(GtkWidget* widget) {
  GTK_WIDGET_CLASS(vm_view_parent_class)->realize(widget);
  VmView* self = VM_VIEW(widget);
  if (self->started) return;
  self->started = TRUE;
  vm::startModule(widget, vm_project_get_assets_path(self->project), [widget]() {
    VmView* view = VM_VIEW(widget);
    if (view->first_frame_sent) return;
    view->first_frame_sent = TRUE;
    g_signal_emit(view, view_signals[SIGNAL_FIRST_FRAME], 0);
  });
  // A few milliseconds of page-table work, once the root has drawn its first
  // frame: what start-up alone read (the root's build included) leaves.
  gtk_widget_add_tick_callback(
      widget,
      [](GtkWidget* view, GdkFrameClock*, gpointer) -> gboolean {
        if (!vm::rootMounted(view)) return G_SOURCE_CONTINUE;
        g_idle_add_once([](gpointer) { vm_release_read_only_pages(); }, nullptr);
        return G_SOURCE_REMOVE;
      },
      nullptr, nullptr);
}

static gboolean vm_view_draw(GtkWidget* widget, cairo_t* cr) {
  VmView* self = VM_VIEW(widget);
  gdk_cairo_set_source_rgba(cr, &self->background);
  cairo_paint(cr);
  return GTK_WIDGET_CLASS(vm_view_parent_class)->draw(widget, cr);
}

// The view takes the keyboard focus from the host, but Tab goes on into the
// program's controls: a container that can hold the focus itself would keep
// it there for good. The view holds it only while nothing inside can.
static gboolean vm_view_focus(GtkWidget* widget, GtkDirectionType direction) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
  if (child && gtk_widget_child_focus(child, direction)) return TRUE;
  // Past the last control: the window wraps round to the first.
  if (gtk_widget_has_focus(widget) || gtk_container_get_focus_child(GTK_CONTAINER(widget))) return FALSE;
  gtk_widget_grab_focus(widget);
  return TRUE;
}

static void vm_view_class_init(VmViewClass* klass) {
  G_OBJECT_CLASS(klass)->dispose = vm_view_dispose;
  GTK_WIDGET_CLASS(klass)->focus = vm_view_focus;
  GTK_WIDGET_CLASS(klass)->realize = vm_view_realize;
  GTK_WIDGET_CLASS(klass)->draw = vm_view_draw;
  view_signals[SIGNAL_FIRST_FRAME] = g_signal_new("first-frame", vm_view_get_type(), G_SIGNAL_RUN_LAST, 0,
                                                  nullptr, nullptr, nullptr, G_TYPE_NONE, 0);
}

static void vm_view_init(VmView* self) {
  self->registry = vm_plugin_registry_new();
  gdk_rgba_parse(&self->background, "#000000");
  gtk_widget_set_can_focus(GTK_WIDGET(self), TRUE);
}

VmView* vm_view_new(VmProject* project) {
  VmView* view = VM_VIEW(g_object_new(vm_view_get_type(), nullptr));
  view->project = VM_PROJECT(g_object_ref(project));
  return view;
}

void vm_view_set_background_color(VmView* view, const GdkRGBA* color) {
  view->background = *color;
  gtk_widget_queue_draw(GTK_WIDGET(view));
}

VmPluginRegistry* vm_view_get_plugin_registry(VmView* view) { return view->registry; }

void vm_view_open_link(VmView* view, const gchar* uri) { vm::openLink(GTK_WIDGET(view), uri ? uri : ""); }
