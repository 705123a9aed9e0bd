#pragma once
// Waiting on the GLib main loop.

#include <glib.h>

#include "async/task.h"

namespace vm {

// Completes after `ms` milliseconds on the main loop.
Task<void> delay(unsigned ms);

// Completes on the next idle turn of the main loop.
Task<void> nextIdle();

// Runs the default main context until `done()` holds or `timeoutMs` passes.
// Returns whether `done()` held. Used by start-up glue and tests.
template <typename F>
bool pumpUntil(F&& done, unsigned timeoutMs) {
  gint64 end = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
  while (!done()) {
    if (g_get_monotonic_time() > end) return false;
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return true;
}

}  // namespace vm
