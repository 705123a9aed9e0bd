#pragma once
// Numbers as the screens show them.

#include <optional>
#include <string>

namespace vm {

// Rounded to no decimals, halves away from zero: 72.5 gives "73", -0.5 gives "-1".
std::string wholeNumber(double value);

// The whole number followed by "%", or "—" when there is none.
std::string percentText(std::optional<double> value);

// The whole number, or "—" when there is none.
std::string wholeOrDash(std::optional<double> value);

// The dash that stands for a missing value.
inline constexpr const char* kDash = "\u2014";

}  // namespace vm
