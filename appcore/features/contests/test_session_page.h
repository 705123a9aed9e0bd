#pragma once
// The timed test of a started session. It has no title bar and cannot be left
// by the back action: back, Escape and Alt+Left ask first. While it is open,
// nothing opened from outside the program covers it.

#include <memory>
#include <string>
#include <vector>

#include "async/task.h"
#include "core/widgets/async_view.h"
#include "data/api/answer_journal.h"
#include "data/models/session_questions.h"
#include "data/models/test_session.h"
#include "features/contests/contest_sources.h"
#include "features/contests/session_answers.h"
#include "toolkit/screen.h"

namespace vm {

namespace contests {
class Runner;
}

class TestSessionPage : public Screen {
 public:
  // Answers not yet delivered are journaled under `journalFolder`.
  TestSessionPage(ContestSources repo, TestSession session, RetryPolicy retry = {},
                  std::string journalFolder = AnswerJournal::defaultFolder());

  bool canPop() override { return false; }
  void goBack() override;
  bool holdsOffOutside() const override { return true; }

  // Asks whether to leave the test; only a yes closes the page.
  Task<void> _confirmExit();

  // The runner once the questions are in (nullptr before, or with none).
  contests::Runner* runner() const { return runner_; }

  // What is told when the service will never take a question's answer.
  static std::string refusedText(size_t position);

 protected:
  void setUp() override;

 private:
  void load();
  // The questions, then what an earlier run left unsent, before the first question shows.
  Task<SessionQuestions> loadSession();
  Gtk::Widget* build(const SessionQuestions& loaded);
  // The error and empty states have no runner to leave by: the title bar's
  // back arrow asks the exit question there.
  void showWayOut();
  void tellRefused(int64_t questionId);
  contests::Runner* shownRunner() const;

  TestSession session_;
  RetryPolicy retry_;
  std::string journalFolder_;
  ContestsRepository* _repo;
  ResultsRepository& results_;
  Task<SessionQuestions> _future;
  AsyncView<SessionQuestions>* view_ = nullptr;
  contests::Runner* runner_ = nullptr;
  std::vector<Question> questions_;
  std::shared_ptr<SessionAnswers> answers_;
  // Ends first when the page goes, before the answers whose end may complete
  // a load still catching up.
  LifetimeOwner alive_;
};

}  // namespace vm
