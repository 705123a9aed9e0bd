#pragma once
// One finished session in full: the score, the comparison with the other
// candidates, the answers, the competences, the oral answers, and the
// objection and AI analysis actions.

#include <cstdint>

#include "core/widgets/load_view.h"
#include "data/repositories/results_repository.h"
#include "toolkit/screen.h"

namespace vm {

class ResultDetailPage : public Screen {
 public:
  ResultDetailPage(ResultsRepository& repo, int64_t sessionId);

  int64_t sessionId() const { return sessionId_; }

 private:
  void _load();
  Gtk::Widget* build(const ResultDetail& detail);
  Task<void> _objection();
  void _showAiAnalysis();

  ResultsRepository* _repo;
  int64_t sessionId_;
  LoadView<ResultDetail>* view_ = nullptr;
};

}  // namespace vm
