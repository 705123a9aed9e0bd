#pragma once

#include "velmora/embedding.h"

// Opens addresses in the desktop's default application for their scheme.
void url_opener_plugin_register_with_registry(VmPluginRegistry* registry);
