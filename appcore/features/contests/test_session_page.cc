#include "features/contests/test_session_page.h"

#include "app/repository_scope.h"
#include "core/widgets/empty_state.h"
#include "features/contests/runner.h"
#include "toolkit/app_frame.h"
#include "toolkit/dialogs.h"
#include "toolkit/navigator.h"

namespace vm {

TestSessionPage::TestSessionPage(TestSession session, RetryPolicy retry)
    : session_(std::move(session)), retry_(retry) {
  setTitleBarVisible(false);
  view_ = Gtk::manage(new AsyncView<SessionQuestions>(
      Task<SessionQuestions>(), [this](const SessionQuestions& loaded) { return build(loaded); }, [this] { load(); }));
  view_->setReloadsShownOnKey(false);
  setBody(*view_);
  view_->show();
}

void TestSessionPage::setUp() {
  _repo = &RepositoryScope::of(*this);
  load();
}

void TestSessionPage::load() {
  runner_ = nullptr;
  _future = _repo->sessionQuestions(session_.id);
  view_->setFuture(_future);
}

Gtk::Widget* TestSessionPage::build(const SessionQuestions& loaded) {
  if (loaded.questions.empty()) {
    runner_ = nullptr;
    auto* empty = Gtk::manage(new EmptyState("quiz_outlined", "Savollar yo'q"));
    empty->show_all();
    return empty;
  }
  // The session of the questions answer counts, not the one the start returned.
  runner_ = Gtk::manage(new _Runner(*_repo, loaded.session.id, loaded.session.secondsPerQuestion, loaded.questions,
                                    [this] { detach(_confirmExit()); }, retry_));
  runner_->show();
  return runner_;
}

bool TestSessionPage::handleKey(GdkEventKey* ev) {
  bool alt = (ev->state & GDK_MOD1_MASK) != 0;
  if (ev->keyval == GDK_KEY_Escape || (alt && ev->keyval == GDK_KEY_Left)) {
    detach(_confirmExit());
    return true;
  }
  if (runner_ && view_->current() == runner_) return runner_->handleKey(ev);
  return false;
}

namespace {
DialogSpec exitDialog() {
  DialogSpec dialog;
  dialog.title = "Testdan chiqasizmi?";
  dialog.message = "Chiqsangiz javoblaringiz saqlanmasligi mumkin.";
  dialog.actions.push_back(DialogAction{"Davom etish", false, DialogAction::Style::text, {}});
  dialog.actions.push_back(DialogAction{"Chiqish", true, DialogAction::Style::destructive, {}});
  return dialog;
}
}  // namespace

Task<void> TestSessionPage::_confirmExit() {
  // One question at a time; it is gone from the frame as soon as it is answered.
  if (auto* frame = AppFrame::of(*this); frame && frame->modalCount() > 0) co_return;
  Lifetime life = lifetime();
  // The countdown keeps running while the question stands.
  std::any answer = co_await showDialog(*this, exitDialog());
  if (!life) co_return;
  const bool* leave = std::any_cast<bool>(&answer);
  if (!leave || !*leave) co_return;
  auto* nav = navigator();
  if (nav && nav->top() == this) nav->pop();
}

}  // namespace vm
