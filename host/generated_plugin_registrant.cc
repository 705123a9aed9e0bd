/*
 * Registers the host's single plugin, the URL opener, with the view's plugin registry.
 */
#include "generated_plugin_registrant.h"

#include "url_opener.h"

void fl_register_plugins(VmPluginRegistry* registry) {
  url_opener_plugin_register_with_registry(registry);
}
