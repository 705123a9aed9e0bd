#pragma once
// A result's letter grade.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

enum class Grade { aPlus, a, b, c, d };

// "A+", "A", "B", "C" or "D", exactly; anything else, or nothing, is no grade.
std::optional<Grade> gradeFrom(const std::optional<std::string>& text);

std::string_view gradeLetter(Grade g);
// ARGB.
uint32_t gradeColor(Grade g);

}  // namespace vm
