/* The small interface between the host program and the application module:
 * a project object that takes the entry arguments, a view widget that tells
 * when the module's first frame is ready, and the view's plugin registry. */
#pragma once

#include <gtk/gtk.h>

G_BEGIN_DECLS

#define VM_EXPORT __attribute__((visibility("default")))

/* The module to run and its entry arguments. */
G_DECLARE_FINAL_TYPE(VmProject, vm_project, VM, PROJECT, GObject)
VM_EXPORT VmProject* vm_project_new(void);
/* Copies the NULL-terminated list. */
VM_EXPORT void vm_project_set_entrypoint_arguments(VmProject* project, char** arguments);
VM_EXPORT gchar** vm_project_get_entrypoint_arguments(VmProject* project);
/* The folder with the module's assets; by default "data" beside the module's "lib". */
VM_EXPORT const gchar* vm_project_get_assets_path(VmProject* project);

/* Host-side services the module may call. */
typedef struct _VmPluginRegistry VmPluginRegistry;
typedef gboolean (*VmUrlCanOpenFunc)(const gchar* url, gpointer user_data);
typedef gboolean (*VmUrlOpenFunc)(const gchar* url, gpointer user_data);
VM_EXPORT void vm_plugin_registry_set_url_opener(VmPluginRegistry* registry, VmUrlCanOpenFunc can_open,
                                                 VmUrlOpenFunc open, gpointer user_data,
                                                 GDestroyNotify destroy);

/* The widget the module draws into. Starts the module when realized and emits
 * "first-frame" once its first screen is ready to be drawn. */
G_DECLARE_FINAL_TYPE(VmView, vm_view, VM, VIEW, GtkEventBox)
VM_EXPORT VmView* vm_view_new(VmProject* project);
VM_EXPORT void vm_view_set_background_color(VmView* view, const GdkRGBA* color);
VM_EXPORT VmPluginRegistry* vm_view_get_plugin_registry(VmView* view);
/* A link given to the program (a "velmora:" address). Opened once the module
 * is running; one it does not open is refused where the user sees it. */
VM_EXPORT void vm_view_open_link(VmView* view, const gchar* uri);

G_END_DECLS
