#include "features/notifications/notification_style.h"

namespace vm {

NotificationStyle notificationStyle(const std::optional<std::string>& type) {
  if (type) {
    if (*type == "contest") return {0xFF1D4ED8, "emoji_events"};
    if (*type == "result") return {0xFF0FB5A6, "assessment"};
    if (*type == "certificate") return {0xFFF59E0B, "workspace_premium"};
    if (*type == "attendance") return {0xFFF59E0B, "fingerprint"};
    if (*type == "support") return {0xFF2563EB, "support_agent"};
  }
  return {0xFF64748B, "notifications"};
}

}  // namespace vm
