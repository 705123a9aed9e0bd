#include "features/dashboard/open_result.h"

#include "app/placeholder_screen.h"

namespace vm {

Screen* resultDetailScreen(int64_t) { return new PlaceholderScreen("Natija"); }

}  // namespace vm
