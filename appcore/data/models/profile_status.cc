/*
 * One table, kStatusLooks, gives each profile status its service name, display label, ARGB colour
 * and icon name. Parsing scans the table by name, while the other lookups index it by enum value.
 */
#include "data/models/profile_status.h"

#include <array>

namespace vm {

namespace {

struct StatusLook {
  ProfileStatus status;
  std::string_view name, label;
  uint32_t color;
  std::string_view icon;
};

constexpr std::array<StatusLook, 4> kStatusLooks{{
    {ProfileStatus::draft, "draft", "Qoralama", 0xFF64748B, "edit_note"},
    {ProfileStatus::pending, "pending", "Tekshiruvda", 0xFFF59E0B, "hourglass_top"},
    {ProfileStatus::approved, "approved", "Tasdiqlangan", 0xFF16A34A, "verified"},
    {ProfileStatus::rejected, "rejected", "Rad etilgan", 0xFFDC2626, "error_outline"},
}};

// look() indexes by value, so the table must follow the enum's order.
static_assert([] {
  for (size_t i = 0; i < kStatusLooks.size(); ++i)
    if (static_cast<size_t>(kStatusLooks[i].status) != i) return false;
  return true;
}());

// Valid only for the four enumerators, because the value is used directly as the table index.
const StatusLook& look(ProfileStatus s) { return kStatusLooks[static_cast<size_t>(s)]; }

}  // namespace

// The match is exact against the service names, so "Approved" with a capital letter does not
// match.
ProfileStatus profileStatusFrom(const std::optional<std::string>& text) {
  if (text)
    for (const auto& l : kStatusLooks)
      if (l.name == *text) return l.status;
  // Missing or unmatched text is treated as draft rather than refused.
  return ProfileStatus::draft;
}

std::string_view profileStatusName(ProfileStatus s) { return look(s).name; }
std::string_view profileStatusLabel(ProfileStatus s) { return look(s).label; }
uint32_t profileStatusColor(ProfileStatus s) { return look(s).color; }
std::string_view profileStatusIcon(ProfileStatus s) { return look(s).icon; }

}  // namespace vm
