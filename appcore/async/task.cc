/*
 * Keeps the process-wide handler for failures of detached tasks and builds their report from the
 * starting function, the file's base name and the line, plus the exception's message.
 */
#include "async/task.h"

#include <glib.h>

namespace vm {

namespace {
DetachErrorHandler& detachHandler() {
  static DetachErrorHandler handler;
  return handler;
}

std::string describe(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown failure";
  }
}
}  // namespace

// A null pointer is not a failure and so not a cancellation; any exception other than
// TaskCancelled gives false.
bool isCancellation(const std::exception_ptr& e) {
  if (!e) return false;
  try {
    std::rethrow_exception(e);
  } catch (const TaskCancelled&) {
    return true;
  } catch (...) {
    return false;
  }
}

DetachErrorHandler setDetachErrorHandler(DetachErrorHandler handler) {
  // The current handler is moved out before being replaced, so the caller gets the previous one
  // back intact.
  auto previous = std::move(detachHandler());
  detachHandler() = std::move(handler);
  return previous;
}

namespace detail {

void reportDetachedFailure(const std::exception_ptr& e, const CallPlace& where) {
  gchar* file = g_path_get_basename(where.file);
  std::string what = std::string(where.function) + " (" + file + ":" + std::to_string(where.line) + ")";
  g_free(file);
  std::string error = describe(e);
  if (detachHandler())
    detachHandler()(what, error);
  else
    g_warning("A task started in %s failed: %s", what.c_str(), error.c_str());
}

}  // namespace detail

}  // namespace vm
