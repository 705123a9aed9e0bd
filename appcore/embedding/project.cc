/*
 * Defines VmProject, a GObject that holds the entry-point arguments and the assets directory. The
 * arguments start as an empty NULL-terminated vector, and each set replaces them with a deep copy.
 * The assets path is fixed at construction from the library's own file location, two directories
 * up plus "data", or is plain "data" when that lookup fails.
 */
#include <dlfcn.h>

#include "velmora/embedding.h"

struct _VmProject {
  GObject parent_instance;
  gchar** arguments;
  gchar* assets_path;
};

G_DEFINE_TYPE(VmProject, vm_project, G_TYPE_OBJECT)

static void vm_project_finalize(GObject* object) {
  VmProject* self = VM_PROJECT(object);
  g_strfreev(self->arguments);
  g_free(self->assets_path);
  G_OBJECT_CLASS(vm_project_parent_class)->finalize(object);
}

static void vm_project_class_init(VmProjectClass* klass) {
  G_OBJECT_CLASS(klass)->finalize = vm_project_finalize;
}

static void vm_project_init(VmProject* self) {
  self->arguments = g_new0(gchar*, 1);
  // <bundle>/lib/libappcore.so -> <bundle>/data
  Dl_info info;
  if (dladdr(reinterpret_cast<void*>(&vm_project_new), &info) && info.dli_fname) {
    gchar* lib = g_path_get_dirname(info.dli_fname);
    gchar* bundle = g_path_get_dirname(lib);
    self->assets_path = g_build_filename(bundle, "data", nullptr);
    g_free(bundle);
    g_free(lib);
  } else {
    self->assets_path = g_strdup("data");
  }
}

VmProject* vm_project_new(void) { return VM_PROJECT(g_object_new(vm_project_get_type(), nullptr)); }

void vm_project_set_entrypoint_arguments(VmProject* project, char** arguments) {
  g_strfreev(project->arguments);
  project->arguments = arguments ? g_strdupv(arguments) : g_new0(gchar*, 1);
}

// Owned by the project: the caller must not free it, and the next set replaces it.
gchar** vm_project_get_entrypoint_arguments(VmProject* project) { return project->arguments; }

const gchar* vm_project_get_assets_path(VmProject* project) { return project->assets_path; }
