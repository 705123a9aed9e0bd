/*
 * Walks up the parent chain, starting with the widget itself, and returns the repository of the
 * first scope it meets, so the nearest scope wins.
 */
#include "app/repository_scope.h"

#include <stdexcept>

namespace vm {

RepositoryScope::RepositoryScope(VelmoraRepository& repository) : repository_(repository) {
  set_visible_window(false);
}

VelmoraRepository& RepositoryScope::of(Gtk::Widget& w) {
  for (Gtk::Widget* p = &w; p; p = p->get_parent())
    if (auto* scope = dynamic_cast<RepositoryScope*>(p)) return scope->repository();
  throw std::logic_error("RepositoryScope.of: no scope above this screen");
}

}  // namespace vm
