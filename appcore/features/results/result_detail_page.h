#pragma once
// One finished session in full: the score, the comparison with the other
// candidates, the answers, the competences, the oral answers, and the
// objection and AI analysis actions.

#include <cstdint>

#include "core/widgets/async_view.h"
#include "data/repositories/velmora_repository.h"
#include "toolkit/screen.h"

namespace vm {

class ResultDetailPage : public Screen {
 public:
  explicit ResultDetailPage(int64_t sessionId);

  int64_t sessionId() const { return sessionId_; }

 protected:
  void setUp() override;

 private:
  void _load();
  Gtk::Widget* build(const ResultDetail& detail);
  Task<void> _objection();
  void _showAiAnalysis();

  int64_t sessionId_;
  VelmoraRepository* _repo = nullptr;
  Task<ResultDetail> _future;
  AsyncView<ResultDetail>* view_ = nullptr;
};

}  // namespace vm
