#pragma once
// How every screen finds the repository: the nearest scope above it.

#include <gtkmm.h>

#include "data/repositories/velmora_repository.h"

namespace vm {

class RepositoryScope : public Gtk::EventBox {
 public:
  explicit RepositoryScope(VelmoraRepository& repository);
  VelmoraRepository& repository() const { return repository_; }

  // Fails (throws) when there is no scope above `w`: a programming error.
  static VelmoraRepository& of(Gtk::Widget& w);

 private:
  VelmoraRepository& repository_;
};

}  // namespace vm
