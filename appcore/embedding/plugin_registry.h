/*
 * Declares the registry: the host's URL-opener callbacks, their user data and its destroy notify.
 */
#pragma once

#include "velmora/embedding.h"

struct _VmPluginRegistry {
  VmUrlCanOpenFunc can_open = nullptr;
  VmUrlOpenFunc open = nullptr;
  gpointer user_data = nullptr;
  GDestroyNotify destroy = nullptr;
};

VmPluginRegistry* vm_plugin_registry_new();
void vm_plugin_registry_free(VmPluginRegistry* registry);
