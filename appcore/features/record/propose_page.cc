/*
 * Builds the record-change proposal screen from the field names the service allows. An education
 * combo box appears when "education" is listed, "graduated" gets a multi-line view, and every
 * other known name gets a TextField. On send, _submit reads each text, and changesFrom keeps only
 * the trimmed non-empty ones plus any chosen level. An empty result stops with a message. A
 * successful send pops the screen with true if it is still on top; after an error the entries stay
 * for another try.
 */
#include "features/record/propose_page.h"

#include <algorithm>

#include "app/theme/app_spacing.h"
#include "core/utils/text.h"
#include "core/widgets/card_rows.h"
#include "data/api/api_exception.h"
#include "data/repositories/velmora_repository.h"
#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/default_action.h"
#include "toolkit/readable_width.h"
#include "toolkit/palette.h"

namespace vm::record {

namespace {
// These two names are handled apart from the plain text fields: graduated gets a TextView and
// education gets a combo box.
constexpr const char* kGraduated = "graduated";
constexpr const char* kEducation = "education";

Gtk::Widget* infoBox() {
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
  addClass(*box, "info-box");
  auto* icon = Gtk::manage(new Icon("info_outline", 20, palette::kBlue));
  icon->set_valign(Gtk::ALIGN_START);
  box->pack_start(*icon, Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label(
      "Faqat o'zgartirmoqchi bo'lgan maydonlarni to'ldiring. Taklif kadrlar bo'limi tasdig'idan o'tadi."));
  addClass(*text, "body-medium");
  text->set_xalign(0);
  text->set_line_wrap(true);
  box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  return box;
}

Gtk::Label* proposalCaption(const std::string& text) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  addClass(*label, "body-small");
  label->set_xalign(0);
  label->set_margin_start(4);
  label->set_margin_bottom(6);
  return label;
}

// A filled field of two lines that keeps line breaks, labelled above.
Gtk::Widget* multiLineField(const std::string& label, Gtk::TextView*& view) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->pack_start(*proposalCaption(label), Gtk::PACK_SHRINK);
  auto* frame = Gtk::manage(new Gtk::Box());
  addClass(*frame, "proposal-field");
  // view is an out-parameter; the caller keeps it so it can read the text at submit time.
  view = Gtk::manage(new Gtk::TextView());
  view->set_wrap_mode(Gtk::WRAP_WORD_CHAR);
  // Tab moves focus onward instead of typing a tab character.
  view->set_accepts_tab(false);
  view->get_accessible()->set_name(label);
  // Two lines tall to start with; it grows with its text.
  view->set_size_request(-1, 44);
  frame->pack_start(*view, Gtk::PACK_EXPAND_WIDGET);
  column->pack_start(*frame, Gtk::PACK_SHRINK);
  return column;
}
}  // namespace

// Built once, on the first call. This order serves only labelOf; the order shown on screen follows
// the editable list.
const std::vector<std::pair<std::string, std::string>>& ProposePage::textFieldTable() {
  static const std::vector<std::pair<std::string, std::string>> table = {
      {"phone", "Telefon"},
      {"birth_place", "Tug'ilgan joy"},
      {"nationality", "Millati"},
      {"party", "Partiyaviyligi"},
      {"graduated", "Bitirgan (ta'lim muassasalari)"},
      {"specialty", "Mutaxassislik"},
      {"academic_degree", "Ilmiy daraja"},
      {"academic_title", "Ilmiy unvon"},
      {"languages", "Tillar"},
  };
  return table;
}

// The combo box shows the levels in this order; the first string of each pair is the value
// changesFrom sends.
const std::vector<std::pair<std::string, std::string>>& ProposePage::educationLevels() {
  static const std::vector<std::pair<std::string, std::string>> levels = {
      {"oliy", "Oliy"},
      {"tugallanmagan_oliy", "Tugallanmagan oliy"},
      {"orta_maxsus", "O'rta maxsus"},
      {"orta", "O'rta"},
  };
  return levels;
}

namespace {
// A linear search. A name not in the table, including education, gives nullopt and so gets no text
// field.
std::optional<std::string> labelOf(const std::string& field) {
  for (const auto& [name, label] : ProposePage::textFieldTable())
    if (name == field) return label;
  return std::nullopt;
}
}  // namespace

std::vector<std::string> ProposePage::_textFields(const std::vector<std::string>& editable) {
  std::vector<std::string> out;
  for (const auto& f : editable)
    if (labelOf(f) && std::find(out.begin(), out.end(), f) == out.end()) out.push_back(f);
  return out;
}

bool ProposePage::_hasEducation(const std::vector<std::string>& editable) {
  // Exact match on "education"; that name is never in the text table, so it is checked on its own.
  return std::find(editable.begin(), editable.end(), kEducation) != editable.end();
}

Json ProposePage::changesFrom(const std::vector<std::pair<std::string, std::string>>& texts,
                              const std::optional<std::string>& education) {
  Json changes = Json::object();
  for (const auto& [field, text] : texts) {
    std::string value = trimmed(text);
    // Whitespace-only texts are dropped: "  " sends nothing, while " 90 123 " sends "90 123".
    if (!value.empty()) changes[field] = value;
  }
  // A chosen level is added even when no text was typed, so a level on its own is enough to send.
  if (education) changes[kEducation] = *education;
  return changes;
}

ProposePage::ProposePage(RecordRepository& repo, std::vector<std::string> editable)
    : Screen("O'zgartirish taklifi"),
      _repo(repo),
      fields_(_textFields(editable)),
      send_(AppButton::Kind::filled, "Taklif yuborish", "", [this] { detach(_submit()); }) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::lg));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::sm);
  column->set_margin_bottom(spacing::xxl);
  column->pack_start(*infoBox(), Gtk::PACK_SHRINK);

  if (_hasEducation(editable)) {
    auto* group = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
    group->pack_start(*proposalCaption("Ma'lumoti"), Gtk::PACK_SHRINK);
    educationBox_ = Gtk::manage(new Gtk::ComboBoxText());
    for (const auto& [value, shown] : educationLevels()) educationBox_->append(value, shown);
    educationBox_->get_accessible()->set_name("Ma'lumoti");
    // A choice can be changed but not taken back.
    educationBox_->signal_changed().connect([this] {
      std::string id = educationBox_->get_active_id();
      if (!id.empty()) _education = id;
    });
    group->pack_start(*educationBox_, Gtk::PACK_SHRINK);
    column->pack_start(*group, Gtk::PACK_SHRINK);
    // Education is built first, so when present it is the field that takes first focus.
    firstField_ = educationBox_;
  }

  for (const auto& field : fields_) {
    // _textFields kept only names that have a label, so labelOf finds one here.
    std::string label = *labelOf(field);
    if (field == kGraduated) {
      column->pack_start(*multiLineField(label, graduated_), Gtk::PACK_SHRINK);
      if (!firstField_) firstField_ = graduated_;
      continue;
    }
    auto* entry = Gtk::manage(new TextField(label));
    // Kept by name so textOf can read each entry at submit time.
    entries_[field] = entry;
    column->pack_start(*entry, Gtk::PACK_SHRINK);
    if (!firstField_) firstField_ = &entry->entry();
  }

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*readableColumn(*column));

  auto* page = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  page->pack_start(*scroller, Gtk::PACK_EXPAND_WIDGET);
  auto* bar = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  bar->set_margin_start(spacing::page);
  bar->set_margin_end(spacing::page);
  bar->set_margin_top(spacing::md);
  bar->set_margin_bottom(spacing::page);
  markDefaultAction(send_);
  bar->pack_start(send_, Gtk::PACK_SHRINK);
  page->pack_start(*Gtk::manage(new Gtk::Separator()), Gtk::PACK_SHRINK);
  // The send bar sits below the scroller, not inside it, so it stays visible while the fields
  // scroll.
  page->pack_start(*readableColumn(*bar), Gtk::PACK_SHRINK);
  setBody(*page);
  page->show_all();
}

void ProposePage::setUp() {
  // Focus goes to the first field built in the constructor; with no fields, nothing takes it.
  if (firstField_) firstField_->grab_focus();
}

std::string ProposePage::textOf(const std::string& field) const {
  // graduated reads the whole TextView buffer; a name with no widget reads as empty.
  if (field == kGraduated) return graduated_ ? std::string(graduated_->get_buffer()->get_text()) : "";
  auto it = entries_.find(field);
  return it == entries_.end() ? "" : it->second->text();
}

void ProposePage::setSending(bool sending) {
  _sending = sending;
  send_.setBusy(sending);
}

Task<void> ProposePage::_submit() {
  // A second press while a send is running does nothing.
  if (_sending) co_return;
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : fields_) texts.emplace_back(f, textOf(f));
  Json changes = changesFrom(texts, _education);
  if (changes.empty()) {
    showMessage(*this, "Hech bo'lmasa bitta maydon kiriting");
    co_return;
  }
  setSending(true);
  try {
    co_await wait(_repo.proposeRecordChange(std::move(changes)));
    showMessage(*this, "Taklif kadrlar bo'limiga yuborildi");
    // Pops with true only if this screen is still on top; RecordPage reloads on that result.
    if (auto* nav = navigator(); nav && nav->top() == this) {
      nav->pop(true);
      co_return;
    }
  } catch (const ApiException& e) {
    // The service's first error is shown, and the entries stay as typed.
    showMessage(*this, e.firstError());
  } catch (const std::exception&) {
    // An unreadable answer: nothing to tell, the entries stay.
  }
  // Reached after an error, or after success when the screen is no longer on top, so the button
  // becomes usable again.
  setSending(false);
}

}  // namespace vm::record
