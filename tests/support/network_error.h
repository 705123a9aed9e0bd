#pragma once
// The failure every unreachable, refused or unreadable-in-transit request ends in.

#include <gtest/gtest.h>

#include "data/api/api_exception.h"

namespace vm::test {

inline void expectNetworkError(const ApiException& e) {
  EXPECT_EQ(e.kind, ApiErrorKind::network);
  EXPECT_FALSE(e.statusCode.has_value());
  EXPECT_EQ(e.message, "Internet aloqasi yo'q yoki server javob bermadi.");
  EXPECT_TRUE(e.errors.empty());
}

}  // namespace vm::test
