/*
 * Turns GLib timeout and idle sources into Task<void>s: each one owns a heap TaskSource that
 * completes the task, and the source's destroy notify deletes it.
 */
#include "async/main_loop.h"

namespace vm {

namespace {
gboolean completeSource(gpointer data) {
  auto* src = static_cast<TaskSource<void>*>(data);
  src->setValue();
  return G_SOURCE_REMOVE;
}
void freeSource(gpointer data) { delete static_cast<TaskSource<void>*>(data); }
}  // namespace

Task<void> delay(unsigned ms) {
  auto* src = new TaskSource<void>();
  auto t = src->task();
  g_timeout_add_full(G_PRIORITY_DEFAULT, ms, completeSource, src, freeSource);
  return t;
}

Task<void> nextIdle() {
  auto* src = new TaskSource<void>();
  auto t = src->task();
  g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, completeSource, src, freeSource);
  return t;
}

}  // namespace vm
