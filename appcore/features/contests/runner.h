#pragma once
// Runs a loaded test: one question at a time, each with its own countdown,
// chosen answers kept and delivered through the session's SessionAnswers, and
// the finish that waits for them before it asks the service to score the
// session.

#include <gtkmm.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "async/lifetime.h"
#include "async/task.h"
#include "data/models/session_questions.h"
#include "features/contests/contest_sources.h"
#include "features/contests/session_answers.h"
#include "features/contests/runner_widgets.h"
#include "toolkit/app_button.h"
#include "toolkit/timer.h"

namespace vm::contests {

class Runner : public Gtk::Box {
 public:
  Runner(ContestSources repo, int64_t sessionId, int64_t secondsPerQuestion, std::vector<Question> questions,
         std::shared_ptr<SessionAnswers> answers, std::function<void()> exit);
  ~Runner() override;

  // What the page's keys do: the option at `place` (from 1) of a choice
  // question, and on to the next question when it may. False when nothing happened.
  bool chooseByPlace(int place);
  bool goForward();

  size_t position() const { return pos_; }
  int64_t remaining() const { return _remaining; }
  bool finishing() const { return finishing_; }
  // Question id to the chosen option id.
  const std::map<int64_t, int64_t>& chosen() const { return chosen_; }

 protected:
  // Enter on a focused option card goes forward; the window would otherwise
  // activate the card again.
  bool on_key_press_event(GdkEventKey* ev) override;

 private:
  const Question& _q() const { return questions_[pos_]; }
  bool _isLast() const { return pos_ + 1 == questions_.size(); }
  bool canGoForward() const;

  void _startTimer();
  void _next();
  void _prev();
  void _select(int64_t optionId);
  Task<void> _finish();

  void showQuestion();
  void updateButtons();
  void placeFocus();
  void setFinishing(bool finishing);
  Gtk::Widget* buildAnswering();
  Gtk::Widget* buildWaiting();

  ContestsRepository& repo_;
  ResultsRepository& results_;
  int64_t sessionId_;
  int64_t seconds_;
  std::vector<Question> questions_;
  std::function<void()> exit_;

  size_t pos_ = 0;
  std::map<int64_t, int64_t> chosen_;
  int64_t _remaining = 0;
  PeriodicTimer tick_;
  bool finishing_ = false;
  std::shared_ptr<SessionAnswers> answers_;

  Gtk::Stack modes_;
  Gtk::Label counter_;
  ProgressLine progress_;
  TimerChip chip_{0};
  Gtk::ScrolledWindow scroller_;
  Gtk::Box question_{Gtk::ORIENTATION_VERTICAL};
  std::vector<std::pair<int64_t, OptionCard*>> cards_;
  Gtk::Grid buttons_;
  AppButton back_;
  AppButton forward_;
  LifetimeOwner life_;
};

}  // namespace vm::contests
