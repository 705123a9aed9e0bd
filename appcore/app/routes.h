#pragma once
// Every named route of the program.

#include "app/app_services.h"
#include "data/repositories/velmora_repository.h"
#include "toolkit/navigator.h"

namespace vm {

// Each screen gets the services it uses from `repo` and `services`, which
// outlive the table.
Navigator::RouteTable appRoutes(VelmoraRepository& repo, const AppServices& services);

}  // namespace vm
