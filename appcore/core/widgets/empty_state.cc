/*
 * Empty-list notice: a NoticeView in a fixed blue tone, with nothing added below it.
 */
#include "core/widgets/empty_state.h"

namespace vm {

EmptyState::EmptyState(const std::string& icon, const std::string& title, std::optional<std::string> subtitle)
    : NoticeView(icon, Argb(0xFF1D4ED8), title, std::move(subtitle)) {}

}  // namespace vm
