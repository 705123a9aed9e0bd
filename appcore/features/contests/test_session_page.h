#pragma once
// The timed test of a started session. It has no title bar and cannot be left
// by the back action: back, Escape and Alt+Left ask first.

#include "async/task.h"
#include "core/widgets/async_view.h"
#include "data/models/session_questions.h"
#include "data/models/test_session.h"
#include "data/repositories/velmora_repository.h"
#include "features/contests/answer_queue.h"
#include "toolkit/screen.h"

namespace vm {

class _Runner;

class TestSessionPage : public Screen {
 public:
  explicit TestSessionPage(TestSession session, RetryPolicy retry = {});

  bool canPop() override { return false; }
  bool handleKey(GdkEventKey* ev) override;

  // Asks whether to leave the test; only a yes closes the page.
  Task<void> _confirmExit();

  // The runner once the questions are in (nullptr before, or with none).
  _Runner* runner() const { return runner_; }

 protected:
  void setUp() override;

 private:
  void load();
  Gtk::Widget* build(const SessionQuestions& loaded);

  TestSession session_;
  RetryPolicy retry_;
  VelmoraRepository* _repo = nullptr;
  Task<SessionQuestions> _future;
  AsyncView<SessionQuestions>* view_ = nullptr;
  _Runner* runner_ = nullptr;
};

}  // namespace vm
