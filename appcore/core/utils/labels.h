#pragma once
// Label functions several screens share.
// Words and colours for states that several screens show alike.

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

// The words and colour of a contest application's state; absent or unknown
// states read as not applied.
// The state of the user's application to a contest ("approved", "pending",
// "rejected"; anything else, or nothing, means no application).
std::string contestApplicationLabel(const std::optional<std::string>& applicationStatus);
Argb contestApplicationColor(const std::optional<std::string>& applicationStatus);

}  // namespace vm
