#include "features/contests/contest_action.h"

namespace vm {

ContestAction contestAction(const Contest& c, bool busy) {
  if (busy) return ContestAction::busy;
  if (c.completedSessionId) return ContestAction::result;
  // The contest's own status plays no part: only the application and is_running do.
  if (c.applicationStatus == "approved" && c.isRunning) return ContestAction::start;
  if (c.acceptsApplications && !c.applicationStatus) return ContestAction::apply;
  return ContestAction::none;
}

}  // namespace vm
