/*
 * A test runner that shows one question at a time with a per-question countdown. It records each
 * choice locally in chosen_ and forwards it to the shared SessionAnswers. A Gtk::Stack switches
 * between the answering view and a waiting spinner. showQuestion rebuilds the question area and
 * buttons from pos_, and every move between questions restarts the timer. Finishing waits for all
 * answers to settle, asks the repository to finish the session, then replaces the containing page
 * with the result screen; on failure it returns to the question. finishing_ blocks navigation,
 * selection and the Enter path while finishing runs.
 */
#include "features/contests/runner.h"

#include "app/theme/app_spacing.h"
#include "core/utils/text.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "data/api/api_exception.h"
#include "features/contests/result_link.h"
#include "toolkit/icon.h"
#include "toolkit/icon_button.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/progress_ring.h"
#include "toolkit/discard.h"
#include "toolkit/palette.h"

namespace vm::contests {

Runner::Runner(ContestSources repo, int64_t sessionId, int64_t secondsPerQuestion, std::vector<Question> questions,
               std::shared_ptr<SessionAnswers> answers, std::function<void()> exit)
    : Gtk::Box(Gtk::ORIENTATION_VERTICAL),
      repo_(repo.contests),
      results_(repo.results),
      sessionId_(sessionId),
      seconds_(secondsPerQuestion),
      questions_(std::move(questions)),
      exit_(std::move(exit)),
      answers_(std::move(answers)),
      back_(AppButton::Kind::outlined, "Orqaga", "", [this] { _prev(); }),
      forward_(AppButton::Kind::filled, "Keyingi", "", [this] { _next(); }) {
  modes_.set_transition_type(Gtk::STACK_TRANSITION_TYPE_CROSSFADE);
  modes_.set_transition_duration(150);
  modes_.add(*buildAnswering(), "answering");
  modes_.add(*buildWaiting(), "waiting");
  pack_start(modes_, Gtk::PACK_EXPAND_WIDGET);
  modes_.show_all();
  modes_.set_visible_child("answering");
  showQuestion();
  _startTimer();
  // Focus can only be placed once the runner is in a window.
  signal_map().connect([this] { placeFocus(); });
}

// tick_ is stopped here as well as through the life token that its callback checks.
Runner::~Runner() { tick_.stop(); }

Gtk::Widget* Runner::buildAnswering() {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::lg));
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_size_request(columns::wide, -1);
  column->set_margin_top(spacing::lg);
  column->set_margin_bottom(spacing::xl);
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);

  // Header: close, "Savol n / m" over the progress line, the timer chip.
  auto* header = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::md));
  auto* close = Gtk::manage(new IconButton("close_rounded", "Yopish", [this] {
    // exit_ is called through a copy, since leaving may destroy the runner and its member with it.
    auto exit = exit_;
    exit();
  }));
  close->set_relief(Gtk::RELIEF_NORMAL);  // the runner's close keeps its outline
  header->pack_start(*close, Gtk::PACK_SHRINK);
  auto* where = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 6));
  where->set_valign(Gtk::ALIGN_CENTER);
  counter_.set_xalign(0);
  addClass(counter_, "title-small");
  where->pack_start(counter_, Gtk::PACK_SHRINK);
  where->pack_start(progress_, Gtk::PACK_SHRINK);
  header->pack_start(*where, Gtk::PACK_EXPAND_WIDGET);
  header->pack_end(chip_, Gtk::PACK_SHRINK);
  column->pack_start(*header, Gtk::PACK_SHRINK);

  // Camera notice: shown for every question; no camera is used.
  auto* notice = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm));
  addClass(*notice, "camera-notice");
  notice->pack_start(*Gtk::manage(new BlinkDot()), Gtk::PACK_SHRINK);
  auto* noticeText = Gtk::manage(new Gtk::Label());
  noticeText->set_markup("<span weight='600' foreground='#DC2626'>Kamera nazorati faol</span>");
  notice->pack_start(*noticeText, Gtk::PACK_SHRINK);
  column->pack_start(*notice, Gtk::PACK_SHRINK);

  // The question scrolls; the buttons stay.
  scroller_.set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  question_.set_spacing(spacing::md);
  question_.set_margin_bottom(spacing::xs);
  scroller_.add(question_);
  column->pack_start(scroller_, Gtk::PACK_EXPAND_WIDGET);

  // Homogeneous columns make the grid's three columns equal, so back takes one third and forward
  // two thirds (see updateButtons).
  buttons_.set_column_homogeneous(true);
  buttons_.set_column_spacing(spacing::md);
  column->pack_start(buttons_, Gtk::PACK_SHRINK);
  return column;
}

Gtk::Widget* Runner::buildWaiting() {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::lg));
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_valign(Gtk::ALIGN_CENTER);
  auto* ring = Gtk::manage(new ProgressRing(40, 4));
  ring->set_halign(Gtk::ALIGN_CENTER);
  ring->start();
  column->pack_start(*ring, Gtk::PACK_SHRINK);
  column->pack_start(*roleLabel("Natija hisoblanmoqda\u2026", TextRole::bodyLarge, true), Gtk::PACK_SHRINK);
  return column;
}

// Oral questions have no options and can always be passed; any other question needs a choice
// recorded in chosen_.
bool Runner::canGoForward() const { return _q().kind == QuestionKind::oral || chosen_.count(_q().id) > 0; }

void Runner::showQuestion() {
  const Question& q = _q();
  // pos_ is zero-based: on the first of 5 questions the counter reads 1 / 5 and the progress share
  // is 0.2.
  counter_.set_text("Savol " + std::to_string(pos_ + 1) + " / " + std::to_string(questions_.size()));
  progress_.setShare(double(pos_ + 1) / double(questions_.size()));

  // The old widgets are discarded and cards_ is cleared together, so cards_ only ever holds the
  // current question's option cards.
  discardChildren(question_);
  cards_.clear();
  if (q.indicator) question_.pack_start(*Gtk::manage(new StatusPill(*q.indicator, palette::kBlue)), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label());
  text->set_xalign(0);
  text->set_line_wrap(true);
  text->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  text->set_selectable(false);
  addClass(*text, "title-medium");
  // The question text is escaped before it enters Pango markup, so characters such as < or & show
  // as text.
  text->set_markup("<span line_height='1.3'>" + markupEscaped(q.text) + "</span>");
  text->set_margin_bottom(spacing::xs);
  question_.pack_start(*text, Gtk::PACK_SHRINK);
  if (q.kind == QuestionKind::oral) {
    question_.pack_start(*makeOralPlaceholder(), Gtk::PACK_SHRINK);
  } else {
    // A card starts chosen when chosen_ holds its id, which restores an earlier pick after going
    // back.
    auto it = chosen_.find(q.id);
    for (const auto& option : q.options) {
      const int64_t id = option.id;
      auto* card = Gtk::manage(
          new OptionCard(option.text, it != chosen_.end() && it->second == id, [this, id] { _select(id); }));
      cards_.emplace_back(id, card);
      question_.pack_start(*card, Gtk::PACK_SHRINK);
    }
  }
  question_.show_all();
  // The scroller returns to the top for each new question.
  scroller_.get_vadjustment()->set_value(0);
  updateButtons();
  placeFocus();
}

void Runner::placeFocus() {
  // The first option, else the forward button; never the close button, where
  // Enter would ask to leave.
  if (!cards_.empty())
    cards_.front().second->grab_focus();
  else if (forward_.is_sensitive())
    forward_.grab_focus();
  else if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel()))
    window->unset_focus();
}

void Runner::updateButtons() {
  // The grid is emptied first because back_ and forward_ are long-lived members that are
  // reattached on every call.
  for (auto* old : buttons_.get_children()) buttons_.remove(*old);
  // From the second question on, back takes column 0 and forward spans columns 1 and 2; on the
  // first question, forward spans all three.
  if (pos_ > 0) {
    buttons_.attach(back_, 0, 0, 1, 1);
    buttons_.attach(forward_, 1, 0, 2, 1);
  } else {
    buttons_.attach(forward_, 0, 0, 3, 1);
  }
  forward_.setText(_isLast() ? "Yakunlash" : "Keyingi");
  forward_.set_sensitive(canGoForward());
  buttons_.show_all();
}

void Runner::_startTimer() {
  tick_.stop();
  // Each start resets the countdown to the full seconds_ for the current question.
  _remaining = seconds_;
  chip_.setSeconds(_remaining);
  // The token lets a tick do nothing once life_ has ended.
  Lifetime life = life_.token();
  tick_.start(1000, [this, life] {
    if (!life) return;
    --_remaining;
    chip_.setSeconds(_remaining);
    // At zero the runner moves on as if forward were pressed, finishing on the last question;
    // _next does not require a chosen answer.
    if (_remaining < 1) _next();
  });
}

void Runner::_next() {
  // During finishing, presses and timer ticks are no-ops.
  if (finishing_) return;
  if (_isLast()) {
    detach(_finish());
    return;
  }
  ++pos_;
  showQuestion();
  _startTimer();
}

void Runner::_prev() {
  if (finishing_ || pos_ == 0) return;
  --pos_;
  showQuestion();
  _startTimer();
}

void Runner::_select(int64_t optionId) {
  if (finishing_) return;
  const Question& q = _q();
  // The choice is recorded locally first, so canGoForward and a later return to this question see
  // it, and is then handed to answers_ for sending.
  chosen_[q.id] = optionId;
  for (auto& [id, card] : cards_) card->setChosen(id == optionId);
  forward_.set_sensitive(canGoForward());
  answers_->choose(q.id, optionId);
}

void Runner::setFinishing(bool finishing) {
  finishing_ = finishing;
  modes_.set_visible_child(finishing ? "waiting" : "answering");
  // Focus is cleared while waiting, so no key acts on the hidden answering view.
  if (finishing)
    if (auto* window = dynamic_cast<Gtk::Window*>(get_toplevel())) window->unset_focus();
}

Task<void> Runner::_finish() {
  // The timer stops first, so a tick cannot call _next during the wait.
  tick_.stop();
  setFinishing(true);
  std::string problem;
  try {
    // Every chosen answer first, so the score counts them all.
    co_await life_.wait(answers_->settled());
    // finishSession runs only after settled() succeeds; a failure in either goes to the catch
    // blocks and the session is not finished.
    co_await life_.wait(repo_.finishSession(sessionId_));
    answers_->over();
    // The test page itself gives way to the result, wherever it stands.
    Navigator* nav = Navigator::of(*this);
    Screen* page = Screen::containing(*this);
    // Without a navigator or containing page, nothing is replaced and the runner is left as it is.
    if (nav && page) (void)nav->replace(page, resultScreenFor(results_, sessionId_));
    co_return;
  } catch (const ApiException& e) {
    // An API failure shows its first error; any other exception shows a generic message.
    problem = e.firstError();
  } catch (const std::exception&) {
    problem = "Xatolik yuz berdi";
  }
  // Back to the last question with its answers and a fresh countdown, to try
  // again or leave.
  showMessage(*this, problem);
  // Navigation is re-enabled before showQuestion rebuilds the view at pos_, which is the last
  // question, since only _next on the last question finishes.
  setFinishing(false);
  showQuestion();
  _startTimer();
}

bool Runner::on_key_press_event(GdkEventKey* ev) {
  // All three Enter key codes count, and Enter with Ctrl or Alt held is not treated as plain.
  const bool enter = ev->keyval == GDK_KEY_Return || ev->keyval == GDK_KEY_KP_Enter || ev->keyval == GDK_KEY_ISO_Enter;
  const bool plain = (ev->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) == 0;
  auto* window = dynamic_cast<Gtk::Window*>(get_toplevel());
  Gtk::Widget* focus = window ? window->get_focus() : nullptr;
  // Enter on a focused button is left to that button; otherwise it moves forward when allowed and
  // the key is consumed.
  if (enter && plain && !dynamic_cast<Gtk::Button*>(focus) && goForward()) return true;
  return Gtk::Box::on_key_press_event(ev);
}

bool Runner::chooseByPlace(int place) {
  // place is one-based, so 1 picks the first option; a place outside 1 to the option count, an
  // oral question or finishing returns false.
  if (finishing_ || place < 1 || _q().kind == QuestionKind::oral || size_t(place) > _q().options.size()) return false;
  _select(_q().options[size_t(place - 1)].id);
  return true;
}

bool Runner::goForward() {
  // Uses the same rule as the forward button's sensitivity, plus the finishing guard.
  if (finishing_ || !canGoForward()) return false;
  _next();
  return true;
}

}  // namespace vm::contests
