/*
 * Maps a contest application status to its label and its colour, which both check the same three
 * statuses; an absent status reads as an empty string and, like any other value, takes the last
 * case.
 */
#include "core/utils/labels.h"

namespace vm {

std::string contestApplicationLabel(const std::optional<std::string>& applicationStatus) {
  const std::string s = applicationStatus.value_or("");
  if (s == "approved") return "Ariza tasdiqlangan";
  if (s == "pending") return "Ariza kutilmoqda";
  if (s == "rejected") return "Ariza rad etilgan";
  return "Ariza berilmagan";
}

Argb contestApplicationColor(const std::optional<std::string>& applicationStatus) {
  const std::string s = applicationStatus.value_or("");
  if (s == "approved") return Argb(0xFF16A34A);
  if (s == "pending") return Argb(0xFFF59E0B);
  if (s == "rejected") return Argb(0xFFDC2626);
  return Argb(0xFF94A3B8);
}

}  // namespace vm
