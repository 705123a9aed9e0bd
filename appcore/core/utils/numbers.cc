/*
 * Rounds numbers to whole text, and shows kDash when there is no value or it is not finite.
 */
#include "core/utils/numbers.h"

#include <cmath>
#include <cstdio>

namespace vm {

std::string wholeNumber(double value) {
  if (!std::isfinite(value)) return kDash;
  double r = std::round(value);
  // -0.3 rounds to -0.0, which equals 0, so assigning 0 drops the sign.
  if (r == 0) r = 0;  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", r);
  return buf;
}

std::string percentText(std::optional<double> value) { return value ? wholeNumber(*value) + "%" : kDash; }

std::string wholeOrDash(std::optional<double> value) { return value ? wholeNumber(*value) : kDash; }

}  // namespace vm
