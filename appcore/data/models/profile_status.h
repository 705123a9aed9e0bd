#pragma once
// Where an employee's profile stands in review.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vm {

enum class ProfileStatus { draft, pending, approved, rejected };

// The status whose name is exactly `text`; anything else, or nothing, is draft.
ProfileStatus profileStatusFrom(const std::optional<std::string>& text);

// The service's name for the status ("approved").
std::string_view profileStatusName(ProfileStatus s);
// What the user reads.
std::string_view profileStatusLabel(ProfileStatus s);
// ARGB.
uint32_t profileStatusColor(ProfileStatus s);
// A Material icon name.
std::string_view profileStatusIcon(ProfileStatus s);

}  // namespace vm
