/*
 * A card for one contest with four parts: a status pill and question count, the title, an optional
 * description and start time, and a bottom row that pairs the application pill with a single
 * action button. contestAction decides once, at construction, which button the card gets: result,
 * start, apply or none. After that, the same rule with the busy flag only toggles the button's
 * busy look. Apply and start run as coroutines tied to life_. Apply reloads the list on success,
 * while start and result push a screen and hand its Opened handle to reloadOnReturn_.
 */
#include "features/contests/contest_card.h"

#include "app/theme/app_spacing.h"
#include "core/utils/labels.h"
#include "core/widgets/status_pill.h"
#include "core/widgets/text_role.h"
#include "data/api/api_exception.h"
#include "features/contests/contest_action.h"
#include "features/contests/result_link.h"
#include "features/contests/test_session_page.h"
#include "toolkit/app_button.h"
#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"

namespace vm::contests {

namespace {
// Any status other than the two named ones, including an empty one, gets the last colour.
Argb statusColor(const Contest& c) {
  if (c.status == "active") return Argb(0xFF16A34A);
  if (c.status == "finished") return Argb(0xFF64748B);
  return Argb(0xFF1D4ED8);
}

// A row with `start` at the left and `end` (when given) at the right end.
Gtk::Box* spreadRow(Gtk::Widget& start, Gtk::Widget* end) {
  // Gtk::manage makes the row owned by whichever container it is packed into.
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, spacing::sm));
  row->pack_start(start, Gtk::PACK_SHRINK);
  if (end) row->pack_end(*end, Gtk::PACK_SHRINK);
  return row;
}

AppButton* compactButton(AppButton::Kind kind, const std::string& label, std::function<void()> onPress) {
  auto* b = Gtk::manage(new AppButton(kind, label, "", std::move(onPress)));
  addClass(*b, "dialog-action");  // the compact 40 px height
  b->set_halign(Gtk::ALIGN_END);
  return b;
}
}  // namespace

// column_ casts child() back to the vertical box that was passed to AppCard, so later rows can be
// packed into it.
ContestCard::ContestCard(Contest contest, ContestSources repo, std::function<void()> reload,
                         std::function<void(Opened)> reloadOnReturn)
    : AppCard(Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::sm)), spacing::lg),
      _c(std::move(contest)),
      repo_(repo.contests),
      results_(repo.results),
      reload_(std::move(reload)),
      reloadOnReturn_(std::move(reloadOnReturn)),
      column_(static_cast<Gtk::Box*>(child())) {
  Gtk::Label* count = nullptr;
  // Without a question count, spreadRow gets null and the top row holds only the status pill.
  if (_c.questionCount) {
    count = roleLabel(std::to_string(*_c.questionCount) + " savol", TextRole::bodySmall);
    addClass(*count, "muted");
  }
  column_->pack_start(*spreadRow(*Gtk::manage(new StatusPill(_c.statusLabel, statusColor(_c))), count),
                      Gtk::PACK_SHRINK);

  auto* title = roleLabel(_c.title, TextRole::titleMedium);
  title->set_line_wrap(true);
  title->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  column_->pack_start(*title, Gtk::PACK_SHRINK);

  if (_c.description) {
    auto* description = roleLabel(*_c.description, TextRole::bodyMedium);
    description->set_line_wrap(true);
    description->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
    addClass(*description, "muted");
    column_->pack_start(*description, Gtk::PACK_SHRINK);
  }

  if (_c.startAt) {
    auto* when = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6));
    auto* clock = Gtk::manage(new Icon("schedule_rounded", 16));
    addClass(*clock, "muted");
    when->pack_start(*clock, Gtk::PACK_SHRINK);
    auto* text = roleLabel("Boshlanishi: " + *_c.startAt, TextRole::bodySmall);
    addClass(*text, "muted");
    when->pack_start(*text, Gtk::PACK_SHRINK);
    column_->pack_start(*when, Gtk::PACK_SHRINK);
  }

  // Only an existing application gets the check icon; the label and colour come from the shared
  // helpers whether or not one exists.
  const bool applied = _c.applicationStatus.has_value();
  auto* application =
      Gtk::manage(new StatusPill(contestApplicationLabel(_c.applicationStatus), contestApplicationColor(_c.applicationStatus),
                                 applied ? std::optional<std::string>("check_rounded") : std::nullopt));
  // placeAction packs the action button into this slot; when no action applies, the slot stays
  // empty.
  actionSlot_ = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL));
  actionSlot_->set_valign(Gtk::ALIGN_CENTER);
  auto* bottom = spreadRow(*application, actionSlot_);
  bottom->set_margin_top(spacing::xs);
  column_->pack_start(*bottom, Gtk::PACK_SHRINK);
  column_->show_all();
  placeAction();
}

void ContestCard::placeAction() {
  // Built once, then only marked busy: a pressed button is never torn down
  // inside its own press, and keeps its place and the focus while it works.
  if (!placed_) {
    placed_ = true;
    // Called with busy false, contestAction only picks the kind of button, so its busy case never
    // occurs here; busy and none both leave button_ null.
    switch (contestAction(_c, false)) {
      case ContestAction::result:
        button_ = compactButton(AppButton::Kind::tonal, "Natija", [this] {
          // With no Navigator above the card the press does nothing; otherwise the Opened handle
          // lets the list refresh after the result closes.
          if (auto* nav = Navigator::of(*this)) reloadOnReturn_(nav->push(resultScreenFor(results_, *_c.completedSessionId)));
        });
        break;
      case ContestAction::start:
        button_ = compactButton(AppButton::Kind::filled, "Boshlash", [this] { detach(_start()); });
        break;
      case ContestAction::apply:
        button_ = compactButton(AppButton::Kind::outlined, "Ariza berish", [this] { detach(_apply()); });
        break;
      case ContestAction::busy:
      case ContestAction::none:
        break;
    }
    if (button_) actionSlot_->pack_start(*button_, Gtk::PACK_SHRINK);
  }
  // Later calls only flip the busy look, because contestAction returns busy whenever _busy is set,
  // before any other rule.
  if (button_) button_->setBusy(contestAction(_c, _busy) == ContestAction::busy);
}

void ContestCard::setBusy(bool busy) {
  _busy = busy;
  placeAction();
}

Task<void> ContestCard::_apply() {
  setBusy(true);
  try {
    // life_.wait ties the request to the card; exceptions other than ApiException are swallowed
    // without a message.
    co_await life_.wait(repo_.applyContest(_c.id));
    showMessage(*this, "Ariza yuborildi");
    // The reload replaces the whole list, this card included.
    auto reload = reload_;
    // The function is called through a local copy, so it stays alive even if the reload destroys
    // this card and its reload_ member.
    reload();
  } catch (const ApiException& e) {
    showMessage(*this, e.firstError());
  } catch (const std::exception&) {
  }
  setBusy(false);
}

Task<void> ContestCard::_start() {
  setBusy(true);
  try {
    // The started session opens a test page over the list, and the list refreshes quietly once
    // that page closes.
    TestSession session = co_await life_.wait(repo_.startContest(_c.id));
    if (auto* nav = Navigator::of(*this)) reloadOnReturn_(nav->push(new TestSessionPage({repo_, results_}, session)));
  } catch (const ApiException& e) {
    showMessage(*this, e.firstError());
  } catch (const std::exception&) {
    // An unreadable start answer: no screen opens and nothing is said.
  }
  setBusy(false);
}

}  // namespace vm::contests
