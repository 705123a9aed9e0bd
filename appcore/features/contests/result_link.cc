#include "features/contests/result_link.h"

#include "app/placeholder_screen.h"

namespace vm {

// Stands in until the result detail screen joins the program.
Screen* resultScreenFor(int64_t /*sessionId*/) { return new PlaceholderScreen("Natija"); }

}  // namespace vm
