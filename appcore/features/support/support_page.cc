#include "features/support/support_page.h"

#include "core/utils/text.h"
#include "core/widgets/chat_bubble.h"
#include "core/widgets/empty_state.h"
#include "core/widgets/error_view.h"
#include "toolkit/message_bar.h"
#include "toolkit/progress_ring.h"
#include "toolkit/discard.h"

namespace vm {

namespace {
constexpr double kMessageLineHeight = 1.35;
constexpr double kMessageMaxShare = 0.75;
}  // namespace

SupportPage::SupportPage(SupportRepository& repo)
    : Screen("Qo'llab-quvvatlash"),
      _repo(&repo),
      composer_("Xabar yozing\u2026", ChatComposer::BusyLook::ring, [this] { detach(_send()); }) {
  auto* ring = Gtk::manage(new ProgressRing());
  ring->set_halign(Gtk::ALIGN_CENTER);
  ring->set_valign(Gtk::ALIGN_CENTER);
  ring->start();
  ringBox_.pack_start(*ring, Gtk::PACK_EXPAND_WIDGET);
  area_.add(ringBox_, "loading");
  empty_ = Gtk::manage(new EmptyState("forum_outlined", "Hali xabarlar yo'q", std::string("Savolingizni yozing.")));
  area_.add(*empty_, "empty");
  area_.add(list_, "list");
  page_.pack_start(area_, Gtk::PACK_EXPAND_WIDGET);
  page_.pack_start(composer_, Gtk::PACK_SHRINK);
  setBody(page_);
  page_.show_all();
  showArea();
}

void SupportPage::setUp() {
  composer_.field().grab_focus();
  detach(_load());
}

Task<void> SupportPage::_load() {
  loadError_ = nullptr;
  _loading = true;
  showArea();
  try {
    auto messages = co_await wait(_repo->supportMessages());
    messages_ = std::move(messages);
  } catch (...) {
    // A failed load offers a retry instead of a ring that never ends.
    loadError_ = std::current_exception();
    showArea();
    co_return;
  }
  // The loaded conversation is the whole of it: a message sent while an
  // earlier load had failed is in it already.
  for (auto* line : list_.lines()) list_.removeLine(*line);
  for (const auto& m : messages_) appendBubble(m);
  _loading = false;
  showArea();
  _toBottom();
}

Task<void> SupportPage::_send() {
  std::string text = trimmed(composer_.text());
  if (text.empty() || _sending) co_return;
  composer_.clear();
  _sending = true;
  composer_.setBusy(true);
  try {
    SupportMessage sent = co_await wait(_repo->sendSupportMessage(text));
    messages_.push_back(sent);
    appendBubble(sent);
    showArea();
    _toBottom();
  } catch (...) {
    // Nothing the user wrote is lost: the text goes back, ahead of anything typed since.
    std::string since = composer_.text();
    composer_.setText(since.empty() ? text : text + "\n" + since);
    showMessage(*this, ErrorView::describe(std::current_exception()));
  }
  _sending = false;
  composer_.setBusy(false);
}

void SupportPage::_toBottom() { list_.toBottom(); }

void SupportPage::appendBubble(const SupportMessage& m) {
  ChatBubble* bubble;
  if (m.isSystem())
    bubble = new ChatBubble(BubbleKind::notice, m.body, kMessageLineHeight, kMessageMaxShare);
  else
    bubble = new ChatBubble(m.isMine() ? BubbleKind::mine : BubbleKind::other, m.body, kMessageLineHeight, kMessageMaxShare,
                            m.senderName + " \u00B7 " + m.createdAt);
  list_.append(*Gtk::manage(bubble));
}

void SupportPage::showArea() {
  if (Gtk::Widget* old = errorView_) {
    // Asked from its own retry button: hidden now, taken away on the next turn.
    errorView_ = nullptr;
    discard(*old);
  }
  if (_loading && loadError_) {
    errorView_ = Gtk::manage(new ErrorView(loadError_, [this] { detach(_load()); }));
    area_.add(*errorView_);
    errorView_->show_all();
    area_.set_visible_child(*errorView_);
  } else if (_loading) {
    area_.set_visible_child(ringBox_);
  } else if (messages_.empty()) {
    area_.set_visible_child(*empty_);
  } else {
    area_.set_visible_child(list_);
  }
}

}  // namespace vm
