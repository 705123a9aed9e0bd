/*
 * Checks the easing curves numerically: each one maps 0 to 0 and 1 to 1, the ease-out forms run
 * ahead of linear at 0.3, easeOutBack overshoots 1 by less than 0.15, and easeInOut passes through
 * its midpoint.
 */
#include <gtest/gtest.h>

#include "toolkit/curves.h"

namespace vm {
namespace {

TEST(Curves, StartAtZeroEndAtOne) {
  for (auto c : {curves::linear(), curves::easeOut(), curves::easeOutCubic(), curves::easeOutBack(),
                 cubic(0.2, 0.9, 0.1, 1.0)}) {
    EXPECT_DOUBLE_EQ(c(0), 0);
    EXPECT_DOUBLE_EQ(c(1), 1);
  }
}

TEST(Curves, EaseOutRunsAheadOfLinearAndBackOvershoots) {
  EXPECT_GT(curves::easeOut()(0.3), 0.3);
  EXPECT_GT(curves::easeOutCubic()(0.3), curves::easeOut()(0.3));
  double peak = 0;
  // Samples from 0.01 to 0.99 skip both ends, so the peak comes from inside the curve only.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, curves::easeOutBack()(i / 100.0));
  EXPECT_GT(peak, 1.0);
  EXPECT_LT(peak, 1.15);
}

TEST(Curves, CubicFollowsItsControlPoints) {
  // The symmetric ease-in-out passes through its middle.
  EXPECT_NEAR(curves::easeInOut()(0.5), 0.5, 1e-6);
  EXPECT_LT(curves::easeInOut()(0.25), 0.25);
}

}  // namespace
}  // namespace vm
