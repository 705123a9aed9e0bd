#pragma once
// The program's version and the update gate's decisions.

#include <optional>
#include <string>

#include "data/models/app_config.h"

namespace vm {

inline constexpr const char* kAppVersion = "1.0.0";

enum class UpdateStatus { none, optional, required };

// Negative when `a` is older than `b`, 0 when equal, positive when newer.
// Everything from a "+" on is ignored; a piece that is not a number counts as 0.
int compareVersions(const std::string& a, const std::string& b);

// For the stored configuration (none without one).
UpdateStatus updateStatus();
UpdateStatus updateStatusFor(const std::optional<AppConfigData>& config);

std::optional<std::string> platformDownloadUrl();
std::optional<std::string> platformDownloadUrlFor(const std::optional<AppConfigData>& config);

// Opens the download address in the browser when there is one that can be
// opened; otherwise does nothing.
void openDownload();

// Opens an address that came from the service: only web addresses, and only
// when the desktop can open them. Returns whether it was opened.
bool openServiceAddress(const std::optional<std::string>& url);

}  // namespace vm
