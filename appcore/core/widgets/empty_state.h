#pragma once
// What a list shows when it has nothing: an icon, a title and an optional line.

#include <optional>
#include <string>

#include "core/widgets/notice_view.h"

namespace vm {

class EmptyState : public NoticeView {
 public:
  EmptyState(const std::string& icon, const std::string& title, std::optional<std::string> subtitle = std::nullopt);
};

}  // namespace vm
