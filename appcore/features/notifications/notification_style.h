#pragma once
// How a notification's type looks: its colour and icon.

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

struct NotificationStyle {
  Argb color;
  const char* icon;
};

// Unknown types and none share the grey bell.
NotificationStyle notificationStyle(const std::optional<std::string>& type);

}  // namespace vm
