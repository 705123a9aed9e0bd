#pragma once
// One contest of the list: its state, the application pill and the one action
// the decision table allows. Each card has its own busy flag.

#include <functional>

#include "async/lifetime.h"
#include "async/task.h"
#include "core/widgets/app_card.h"
#include "data/models/contest.h"
#include "features/contests/contest_sources.h"
#include "toolkit/app_button.h"
#include "toolkit/navigator.h"

namespace vm::contests {

class ContestCard : public AppCard {
 public:
  // `reload` fetches the list again; `reloadOnReturn` does so once the screen
  // opened from the card (a test, a result) has closed.
  ContestCard(Contest contest, ContestSources repo, std::function<void()> reload,
              std::function<void(Opened)> reloadOnReturn);

  const Contest& contest() const { return _c; }
  bool busy() const { return _busy; }

 private:
  Task<void> _apply();
  Task<void> _start();
  void setBusy(bool busy);
  void placeAction();

  Contest _c;
  ContestsRepository& repo_;
  ResultsRepository& results_;
  std::function<void()> reload_;
  std::function<void(Opened)> reloadOnReturn_;
  bool _busy = false;
  Gtk::Box* column_;
  Gtk::Box* actionSlot_ = nullptr;
  bool placed_ = false;
  AppButton* button_ = nullptr;
  LifetimeOwner life_;
};

}  // namespace vm::contests
