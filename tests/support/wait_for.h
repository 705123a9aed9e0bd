#pragma once
// Runs the main loop until a task completes, for tests.

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "async/main_loop.h"
#include "async/task.h"

namespace vm::test {

// Long enough for any loopback answer; a hang fails the test instead of the run.
constexpr unsigned kTaskWaitMs = 10000;

// The task's value; rethrows its exception. Throws std::runtime_error when the
// task is still pending after `timeoutMs`.
template <typename T>
T waitFor(const Task<T>& t, unsigned timeoutMs = kTaskWaitMs) {
  if (!pumpUntil([&] { return t.done(); }, timeoutMs)) throw std::runtime_error("task did not complete");
  if (t.failed()) std::rethrow_exception(t.error());
  if constexpr (!std::is_void_v<T>) return t.value();
}

// The exception a task failed with, as E; fails the test when it completed
// otherwise.
template <typename E, typename T>
E waitForError(const Task<T>& t, unsigned timeoutMs = kTaskWaitMs) {
  try {
    waitFor(t, timeoutMs);
  } catch (const E& e) {
    return e;
  } catch (const std::exception& e) {
    ADD_FAILURE() << "failed with another error: " << e.what();
    throw;
  }
  ADD_FAILURE() << "completed without an error";
  throw std::runtime_error("expected an error");
}

}  // namespace vm::test
