/*
 * Loads a session's questions, sends again any answers an earlier run left in its journal, and
 * then shows a Runner inside an AsyncView, or an empty state when there is nothing to run. load()
 * starts a fresh task through loadSession(), which creates the SessionAnswers shared by the runner
 * and the refusal message; the view calls build() when the task completes. Leaving goes through
 * _confirmExit(), which pops the page only on an explicit yes. Callbacks that may outlive the page
 * check a token from alive_ or lifetime() before touching it.
 */
#include "features/contests/test_session_page.h"

#include "core/widgets/empty_state.h"
#include "features/contests/runner.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm {

TestSessionPage::TestSessionPage(ContestSources repo, TestSession session, RetryPolicy retry, std::string journalFolder)
    : session_(std::move(session)),
      retry_(retry),
      journalFolder_(std::move(journalFolder)),
      _repo(&repo.contests),
      results_(repo.results) {
  // The title bar stays hidden until loading ends; showWayOut then shows it only where there is no
  // runner to leave by.
  setTitleBarVisible(false);
  setBackVisible(true);
  view_ = Gtk::manage(new AsyncView<SessionQuestions>(
      Task<SessionQuestions>(),
      [this, alive = alive_.token()](const SessionQuestions& loaded) {
        // A build that arrives after the page is gone returns a bare box instead of touching this
        // page's members.
        return alive ? build(loaded) : Gtk::manage(new Gtk::Box());
      },
      [this] { load(); }));
  view_->setReloadsShownOnKey(false);
  setBody(*view_);
  view_->show();
  // The runner's keys, while it is what the page shows. Back (Escape) is goBack().
  addNumberedKeyAction("choose", [this](int place) {
    // Keys act only while the runner is the view's current child, so they do nothing during
    // loading, after an error or in the empty state.
    if (auto* runner = shownRunner()) runner->chooseByPlace(place);
  });
  addKeyAction("next", [this] {
    if (auto* runner = shownRunner()) runner->goForward();
  });
}

void TestSessionPage::setUp() { load(); }

void TestSessionPage::load() {
  // Clearing the old runner first keeps shownRunner from handing out a widget that the reload is
  // about to replace.
  runner_ = nullptr;
  _future = loadSession();
  view_->setFuture(_future);
  setTitleBarVisible(false);
  // This runs after success and failure alike, so the way out is decided for every outcome.
  _future.onDone([this, alive = alive_.token()] {
    if (alive) showWayOut();
  });
}

Task<SessionQuestions> TestSessionPage::loadSession() {
  SessionQuestions loaded = co_await wait(_repo->sessionQuestions(session_.id));
  questions_ = loaded.questions;
  // The session of the questions answer counts, not the one the start returned.
  const int64_t id = loaded.session.id;
  auto journal = std::make_shared<AnswerJournal>(journalFolder_, id, _repo->accountKey());
  ContestsRepository& repo = *_repo;
  // The send lambda captures the repository by reference and the session id by value. The refusal
  // callback checks the page's lifetime token before it shows anything.
  answers_ = std::make_shared<SessionAnswers>(
      [&repo, id](int64_t q, int64_t o) { return repo.answerQuestion(id, q, o); }, journal, retry_,
      [this, life = lifetime()](int64_t questionId) {
        if (life) tellRefused(questionId);
      });
  // A session that is already completed has nothing to send, so its journal is cleared and
  // catch-up is skipped.
  if (loaded.session.status == "completed") {
    answers_->over();
    co_return loaded;
  }
  // Nothing of the page is touched after this wait: the page may have gone,
  // and the answers kept from before go out all the same.
  co_await runToEnd(answers_->catchUp(loaded.questions));
  co_return loaded;
}

Gtk::Widget* TestSessionPage::build(const SessionQuestions& loaded) {
  // With no questions, or when answers_ was never set up, there is nothing to run.
  if (loaded.questions.empty() || !answers_) {
    runner_ = nullptr;
    auto* empty = Gtk::manage(new EmptyState("quiz_outlined", "Savollar yo'q"));
    empty->show_all();
    return empty;
  }
  runner_ = Gtk::manage(new contests::Runner({*_repo, results_}, loaded.session.id, loaded.session.secondsPerQuestion,
                                             loaded.questions, answers_, [this] { detach(_confirmExit()); }));
  runner_->show();
  return runner_;
}

void TestSessionPage::showWayOut() {
  // A failed load, or a completed one that built no runner, shows the title bar; while loading, or
  // when a runner exists, the bar stays hidden.
  const bool stuck = view_->state() == AsyncViewBase::State::failed ||
                     (view_->state() == AsyncViewBase::State::completed && !runner_);
  setTitleBarVisible(stuck);
}

std::string TestSessionPage::refusedText(size_t position) {
  // position counts from 1, so the third question gives "3" followed by the fixed suffix.
  return std::to_string(position) + "-savolga javob qabul qilinmadi.";
}

void TestSessionPage::tellRefused(int64_t questionId) {
  // A linear search by id; an id that is not among the loaded questions shows nothing.
  for (size_t i = 0; i < questions_.size(); ++i)
    if (questions_[i].id == questionId) {
      showMessage(*this, refusedText(i + 1));
      return;
    }
}

void TestSessionPage::goBack() { detach(_confirmExit()); }

contests::Runner* TestSessionPage::shownRunner() const {
  // A runner that exists but is not the view's current child counts as not shown.
  return runner_ && view_->current() == runner_ ? runner_ : nullptr;
}

namespace {
DialogSpec<bool> exitDialog() {
  DialogSpec<bool> dialog;
  dialog.title = "Testdan chiqasizmi?";
  dialog.message = "Chiqsangiz javoblaringiz saqlanmasligi mumkin.";
  // Each action carries the value the dialog resolves to: false to stay, true to leave.
  dialog.actions.push_back({"Davom etish", false, ActionStyle::text, {}});
  dialog.actions.push_back({"Chiqish", true, ActionStyle::destructive, {}});
  return dialog;
}
}  // namespace

Task<void> TestSessionPage::_confirmExit() {
  // One question at a time; it is gone from the frame as soon as it is answered.
  if (auto* frame = AppFrame::of(*this); frame && frame->modalCount() > 0) co_return;
  // The countdown keeps running while the question stands.
  std::optional<bool> leave = co_await wait(showDialog(*this, exitDialog()));
  // This covers both "stay" and a dialog closed without an answer, which yields no value.
  if (leave != true) co_return;
  auto* nav = navigator();
  // The page is popped only if it is still on top, so a page that something else has covered is
  // not closed from under it.
  if (nav && nav->top() == this) nav->pop();
}

}  // namespace vm
