#include "core/utils/labels.h"

namespace vm {

std::string contestApplicationLabel(const std::optional<std::string>& applicationStatus) {
  if (applicationStatus == "approved") return "Ariza tasdiqlangan";
  if (applicationStatus == "pending") return "Ariza kutilmoqda";
  if (applicationStatus == "rejected") return "Ariza rad etilgan";
  return "Ariza berilmagan";
}

Argb contestApplicationColor(const std::optional<std::string>& applicationStatus) {
  if (applicationStatus == "approved") return 0xFF16A34A;
  if (applicationStatus == "pending") return 0xFFF59E0B;
  if (applicationStatus == "rejected") return 0xFFDC2626;
  return 0xFF94A3B8;
}

}  // namespace vm
