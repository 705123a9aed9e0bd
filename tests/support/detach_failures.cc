/*
 * Routes failed detached tasks to ADD_FAILURE, so the running test case fails, naming the start
 * site and error.
 */
#include "support/detach_failures.h"

#include <gtest/gtest.h>

#include "async/task.h"

namespace vm::test {

void failCasesOnDetachedErrors() {
  setDetachErrorHandler([](const std::string& what, const std::string& error) {
    ADD_FAILURE() << "a detached task started in " << what << " failed: " << error;
  });
}

}  // namespace vm::test
