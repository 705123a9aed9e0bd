#pragma once
// Label functions several screens share.

#include <optional>
#include <string>

#include "toolkit/style.h"

namespace vm {

// The words and colour of a contest application's state; absent or unknown
// states read as not applied.
std::string contestApplicationLabel(const std::optional<std::string>& applicationStatus);
Argb contestApplicationColor(const std::optional<std::string>& applicationStatus);

}  // namespace vm
