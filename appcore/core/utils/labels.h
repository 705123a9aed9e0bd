#pragma once
// Words and colours for states that several screens show alike.

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

// The state of the user's application to a contest ("approved", "pending",
// "rejected"; anything else, or nothing, means no application).
std::string contestApplicationLabel(const std::optional<std::string>& applicationStatus);
Argb contestApplicationColor(const std::optional<std::string>& applicationStatus);

}  // namespace vm
