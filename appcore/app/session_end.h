#pragma once
// Signing out and deleting the account end the session on the device whatever
// the service answers: the token is cleared before the answer comes back.

#include "async/task.h"
#include "toolkit/screen.h"

namespace vm {

// Waits for `request`; then, if `from` is still shown, puts the sign-in screen
// alone on the stack and tells a refusal there.
Task<void> endSessionToSignIn(Screen& from, Task<void> request);

}  // namespace vm
