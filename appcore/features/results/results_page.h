#pragma once
// The user's finished sessions, newest as the service orders them; a card
// opens the session's detail.

#include <vector>

#include "core/widgets/app_card.h"
#include "core/widgets/async_view.h"
#include "data/repositories/velmora_repository.h"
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
  ResultsPage();

 protected:
  void setUp() override;

 private:
  Task<void> _reload();
  Gtk::Widget* build(const std::vector<SessionSummary>& results);

  VelmoraRepository* _repo = nullptr;
  Task<std::vector<SessionSummary>> _future;
  AsyncView<std::vector<SessionSummary>>* view_ = nullptr;
};

}  // namespace vm
