/*
 * Creates, fills and frees the plug-in registry through which the host supplies a URL opener. The
 * host's two callbacks and their data are kept in the registry and forwarded to the process-wide
 * UrlOpener as lambdas that read the registry on each call. Setting the opener again destroys the
 * earlier data first, and freeing clears the opener's handlers before the data is destroyed.
 */
#include "embedding/plugin_registry.h"

#include "toolkit/url_opener.h"

VmPluginRegistry* vm_plugin_registry_new() { return new VmPluginRegistry(); }

void vm_plugin_registry_free(VmPluginRegistry* registry) {
  vm::UrlOpener::instance().setHandlers(nullptr, nullptr);
  if (registry->destroy) registry->destroy(registry->user_data);
  delete registry;
}

void vm_plugin_registry_set_url_opener(VmPluginRegistry* registry, VmUrlCanOpenFunc can_open,
                                       VmUrlOpenFunc open, gpointer user_data, GDestroyNotify destroy) {
  if (registry->destroy) registry->destroy(registry->user_data);
  registry->can_open = can_open;
  registry->open = open;
  registry->user_data = user_data;
  registry->destroy = destroy;
  // The module reaches the host's opener through the toolkit.
  vm::UrlOpener::instance().setHandlers(
      [registry](const std::string& url) { return registry->can_open && registry->can_open(url.c_str(), registry->user_data); },
      [registry](const std::string& url) { return registry->open && registry->open(url.c_str(), registry->user_data); });
}
