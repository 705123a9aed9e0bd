#pragma once
// Test programs install this before running: a detached task that fails
// fails the case it ran in, naming where it was started.

namespace vm::test {

void failCasesOnDetachedErrors();

}  // namespace vm::test
