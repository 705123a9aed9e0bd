#pragma once

#include "velmora/embedding.h"

// Registers the host's plugins with the module's view.
void fl_register_plugins(VmPluginRegistry* registry);
