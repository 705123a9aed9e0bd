#pragma once
// The user's finished sessions, newest as the service orders them; a card
// opens the session's detail.

#include <vector>

#include "core/widgets/app_card.h"
#include "core/widgets/load_view.h"
#include "data/repositories/results_repository.h"
#include "toolkit/screen.h"

namespace vm {

namespace results {
class ResultCard : public AppCard {
 public:
  ResultCard(const SessionSummary& summary, std::function<void()> onTap);
};
}  // namespace results

class ResultsPage : public Screen {
 public:
  explicit ResultsPage(ResultsRepository& repo);

 private:
  Gtk::Widget* build(const std::vector<SessionSummary>& results);

  ResultsRepository& repo_;
  LoadView<std::vector<SessionSummary>>* view_ = nullptr;
};

}  // namespace vm
