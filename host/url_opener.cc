/*
 * Gives the view's registry two callbacks: one reports whether the desktop has a default
 * application for a URL's scheme, the other launches that application.
 */
#include "url_opener.h"

#include <gio/gio.h>

static gboolean can_open(const gchar* url, gpointer) {
  g_autofree gchar* scheme = g_uri_parse_scheme(url);
  // A string with no parseable scheme can never be opened.
  if (!scheme) return FALSE;
  g_autoptr(GAppInfo) app = g_app_info_get_default_for_uri_scheme(scheme);
  return app != nullptr;
}

static gboolean open_url(const gchar* url, gpointer) {
  g_autoptr(GError) error = nullptr;
  // The error detail is dropped; only success or failure reaches the caller.
  return g_app_info_launch_default_for_uri(url, nullptr, &error);
}

void url_opener_plugin_register_with_registry(VmPluginRegistry* registry) {
  vm_plugin_registry_set_url_opener(registry, can_open, open_url, nullptr, nullptr);
}
