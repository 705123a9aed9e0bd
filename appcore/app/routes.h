#pragma once
// Every named route of the program.

#include "toolkit/navigator.h"

namespace vm {

Navigator::RouteTable appRoutes();

}  // namespace vm
