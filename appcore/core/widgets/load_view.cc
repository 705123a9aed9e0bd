/*
 * Makes the empty state for pullable lists: a managed EmptyState with a 120-pixel top margin, left
 * for the caller to pack.
 */
#include "core/widgets/load_view.h"

namespace vm {

EmptyState* listEmptyState(const std::string& icon, const std::string& title, std::optional<std::string> line) {
  auto* empty = Gtk::manage(new EmptyState(icon, title, std::move(line)));
  empty->set_margin_top(120);
  return empty;
}

}  // namespace vm
