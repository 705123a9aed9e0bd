/*
 * Maps letter grades to and from text, and to an ARGB colour, through one table, kLooks, which is
 * indexed by the enum value.
 */
#include "data/models/grade.h"

#include <array>

namespace vm {

namespace {

struct Look {
  Grade grade;
  std::string_view letter;
  uint32_t color;
};

constexpr std::array<Look, 5> kLooks{{
    {Grade::aPlus, "A+", 0xFF16A34A},
    {Grade::a, "A", 0xFF16A34A},
    {Grade::b, "B", 0xFF1D4ED8},
    {Grade::c, "C", 0xFFF59E0B},
    {Grade::d, "D", 0xFFDC2626},
}};

// look() indexes by value, so the table must follow the enum's order.
static_assert([] {
  for (size_t i = 0; i < kLooks.size(); ++i)
    if (static_cast<size_t>(kLooks[i].grade) != i) return false;
  return true;
}());

// Valid only for the five enumerators, because the value is used directly as the table index.
const Look& look(Grade g) { return kLooks[static_cast<size_t>(g)]; }

}  // namespace

// A linear scan with an exact match, so "a", " A" or no text at all gives no grade.
std::optional<Grade> gradeFrom(const std::optional<std::string>& text) {
  if (text)
    for (const auto& l : kLooks)
      if (l.letter == *text) return l.grade;
  return std::nullopt;
}

std::string_view gradeLetter(Grade g) { return look(g).letter; }
uint32_t gradeColor(Grade g) { return look(g).color; }

}  // namespace vm
