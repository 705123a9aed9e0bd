// Runs the tests of the layers without views.

#include <gtest/gtest.h>

#include "support/detach_failures.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  vm::test::failCasesOnDetachedErrors();
  return RUN_ALL_TESTS();
}
