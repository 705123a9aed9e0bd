#pragma once
// The contests the service offers the signed-in user, one card each: apply,
// start a running test, or open a finished one's result.

#include <vector>

#include "async/task.h"
#include "core/widgets/load_view.h"
#include "features/contests/contest_sources.h"
#include "toolkit/navigator.h"
#include "toolkit/screen.h"

namespace vm {

class ContestsPage : public Screen {
 public:
  explicit ContestsPage(ContestSources repo);

 private:
  // Starts a new load and shows it; an older one still running is left to end unseen.
  void _reload();
  // Starts a new load and keeps the cards until its answer (a list, or a
  // failure) replaces them.
  void _reloadQuietly();
  // Reloads quietly once `opened` (a test, a result) has closed.
  Task<void> reloadOnReturn(Opened opened);
  Gtk::Widget* buildList(const std::vector<Contest>& contests);

  ContestSources repo_;
  LoadView<std::vector<Contest>>* view_ = nullptr;
};

}  // namespace vm
