/*
 * A chat screen with the AI assistant, made of a scrolling list of bubbles, a row of suggestion
 * chips and a composer. Both the composer and a chip start _send, which trims the text, shows it
 * as the user's bubble, marks the page busy and awaits the repository's reply, then appends either
 * the reply or the error's first message. setBusy keeps _busy, the status label, the composer and
 * a typing indicator at the end of the list in step. _busy turns away a second question while one
 * is pending.
 */
#include "features/ai/ai_assistant_page.h"

#include "core/utils/text.h"
#include "core/widgets/chat_bubble.h"
#include "core/widgets/velmora_logo.h"
#include "data/api/api_exception.h"
#include "data/repositories/assistant_repository.h"
#include "toolkit/style.h"

namespace vm {

namespace {
constexpr double kReplyLineHeight = 1.4;
constexpr double kReplyMaxShare = 0.78;
constexpr Argb kDot = 0xFF94A3B8;

// The assistant's bubble with three still dots: a reply is on its way.
class TypingIndicator : public Gtk::DrawingArea {
 public:
  TypingIndicator() {
    // 36 units for the dots plus 16 on each side across, and 7 for a dot's height plus 14 above
    // and below: a 68 by 35 request.
    set_size_request(36 + 2 * 16, 7 + 2 * 14);
    set_halign(Gtk::ALIGN_START);
  }

 protected:
  bool on_draw(const Cairo::RefPtr<Cairo::Context>& cr) override {
    const double w = get_allocated_width(), h = get_allocated_height();
    paintBubble(cr, w, h, BubbleKind::other);
    // Three dots spread evenly over 36 units, centred in the bubble.
    const double r = 3.5, x0 = (w - 36) / 2 + r, step = (36 - 2 * r) / 2;
    setSourceColor(cr, kDot);
    for (int i = 0; i < 3; ++i) {
      cr->arc(x0 + i * step, h / 2, r, 0, 2 * M_PI);
      cr->fill();
    }
    return true;
  }
};
}  // namespace

const std::vector<std::string>& AiAssistantPage::suggestions() {
  static const std::vector<std::string> kSuggestions = {
      "Tanlovga qanday ariza beraman?", "Testga qanday tayyorlanaman?", "Natijamni qanday yaxshilayman?"};
  return kSuggestions;
}

AiAssistantPage::AiAssistantPage(AssistantRepository& repo)
    : Screen("AI yordamchi"),
      _repo(&repo),
      composer_("Savolingizni yozing\u2026", ChatComposer::BusyLook::icon,
                [this] { detach(_send(composer_.text())); }) {
  // Title: the mark, then the name over the state.
  titleBox_.pack_start(*Gtk::manage(new VelmoraMark(32, LogoVariant::brand)), Gtk::PACK_SHRINK);
  auto* names = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 0));
  names->set_valign(Gtk::ALIGN_CENTER);
  auto* name = Gtk::manage(new Gtk::Label("AI yordamchi"));
  name->set_xalign(0);
  setTextLook(*name, 16, 700);
  names->pack_start(*name, Gtk::PACK_SHRINK);
  status_.set_xalign(0);
  addClass(status_, "assistant-state");
  names->pack_start(status_, Gtk::PACK_SHRINK);
  titleBox_.pack_start(*names, Gtk::PACK_SHRINK);
  titleBox_.show_all();
  setTitleWidget(titleBox_);

  page_.pack_start(list_, Gtk::PACK_EXPAND_WIDGET);
  for (const auto& text : suggestions()) {
    auto* chip = Gtk::manage(new Gtk::Button(text));
    chip->get_style_context()->add_class("vm-chat-chip");
    chip->set_relief(Gtk::RELIEF_NONE);
    // Each chip sends its own text as written; the text is captured by value, so it outlives the
    // loop.
    chip->signal_clicked().connect([this, text] { detach(_send(text)); });
    chips_.pack_start(*chip, Gtk::PACK_SHRINK);
  }
  chips_.set_margin_start(16);
  chips_.set_margin_end(16);
  chips_.set_margin_top(4);
  chips_.set_margin_bottom(4);
  chipsScroller_.set_policy(Gtk::POLICY_AUTOMATIC, Gtk::POLICY_NEVER);
  chipsScroller_.add(chips_);
  page_.pack_start(chipsScroller_, Gtk::PACK_SHRINK);
  page_.pack_start(composer_, Gtk::PACK_SHRINK);
  setBody(page_);
  page_.show_all();

  // The greeting is the first line, which the chip rule in appendLine counts on.
  appendLine({kGreeting, false});
  setBusy(false);
}

void AiAssistantPage::setUp() {
  composer_.field().grab_focus();
}

Task<void> AiAssistantPage::_send(std::string text) {
  std::string question = trimmed(text);
  // Text that is blank after trimming, or a question while one is pending, is dropped; the
  // composer keeps what it holds.
  if (question.empty() || _busy) co_return;
  composer_.clear();
  appendLine({question, true});
  setBusy(true);
  _toBottom();
  try {
    std::string reply = co_await wait(_repo->aiChat(question));
    appendLine({reply, false});
  } catch (const ApiException& e) {
    // A refusal, the network's included, is the assistant's answer.
    appendLine({e.firstError(), false});
  } catch (...) {
    // An unreadable answer adds nothing.
  }
  // Reached after a reply, a refusal or an unreadable answer alike, so every outcome ends the busy
  // state.
  setBusy(false);
  _toBottom();
}

void AiAssistantPage::_toBottom() { list_.toBottom(); }

void AiAssistantPage::appendLine(Line line) {
  lines_.push_back(line);
  auto* bubble = Gtk::manage(
      new ChatBubble(line.mine ? BubbleKind::mine : BubbleKind::other, line.text, kReplyLineHeight, kReplyMaxShare));
  list_.append(*bubble);
  // The indicator stays the last item while it shows.
  if (typing_) list_.column().reorder_child(*typing_, -1);
  // Suggestions only while the greeting is alone; once gone they stay gone.
  if (lines_.size() > 1) chipsScroller_.hide();
}

void AiAssistantPage::setBusy(bool busy) {
  _busy = busy;
  status_.set_text(busy ? "yozmoqda\u2026" : "onlayn");
  composer_.setBusy(busy);
  // Created on the first busy and removed when it ends, so the list holds at most one indicator.
  if (busy && !typing_) {
    typing_ = Gtk::manage(new TypingIndicator());
    list_.append(*typing_);
  } else if (!busy && typing_) {
    list_.removeLine(*typing_);
    typing_ = nullptr;
  }
}

}  // namespace vm
