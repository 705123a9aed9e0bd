/*
 * Shows the personnel record. A LoadView fetches RecordData and shows an empty state when it holds
 * no record. Otherwise, content stacks an optional banner for a pending change, the record card,
 * and a button that pushes ProposePage, but only when some fields are editable and nothing is
 * pending. A true result from that page reloads the view. Cancelling a pending change calls the
 * repository and then reloads, or shows the service's error.
 */
#include "features/record/record_page.h"

#include "app/theme/app_spacing.h"
#include "core/widgets/app_card.h"
#include "core/widgets/card_rows.h"
#include "data/api/api_exception.h"
#include "features/record/propose_page.h"
#include "toolkit/app_button.h"
#include "toolkit/icon.h"
#include "toolkit/palette.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/readable_width.h"

namespace vm {

namespace {
struct BannerLook {
  Argb color;
  const char* title;
};

// Any status other than rejected or approved, including "pending" or an unknown value, gets the
// amber in-review look.
BannerLook bannerLook(const std::string& status) {
  if (status == "rejected") return {0xFFDC2626, "Taklif rad etildi"};
  if (status == "approved") return {0xFF16A34A, "Taklif tasdiqlandi"};
  return {0xFFF59E0B, "Taklif ko'rib chiqilmoqda"};
}

Gtk::Label* smallLine(const std::string& text) {
  auto* label = Gtk::manage(new Gtk::Label(text));
  addClass(*label, "body-small");
  label->set_xalign(0);
  label->set_line_wrap(true);
  label->set_line_wrap_mode(Pango::WRAP_WORD_CHAR);
  return label;
}
}  // namespace

namespace record {

Gtk::Widget* PendingBanner(const PendingChange& change, std::function<void()> onCancel) {
  BannerLook look = bannerLook(change.status);
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 6));
  tintBox(*box, look.color);
  auto* head = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
  head->pack_start(*Gtk::manage(new Icon("hourglass_top", 20)), Gtk::PACK_SHRINK);
  auto* title = Gtk::manage(new Gtk::Label(look.title));
  setTextLook(*title, 0, 700);
  title->set_xalign(0);
  head->pack_start(*title, Gtk::PACK_EXPAND_WIDGET);
  // Only a pending proposal can be cancelled; approved and rejected banners show no button.
  if (change.status == "pending")
    head->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::text, "Bekor qilish", "", std::move(onCancel))),
                     Gtk::PACK_SHRINK);
  box->pack_start(*head, Gtk::PACK_SHRINK);
  if (!change.changes.empty()) box->pack_start(*smallLine("O'zgartirilgan: " + change.changes), Gtk::PACK_SHRINK);
  // The reason appears only for a rejection with non-empty text, tinted in the banner's colour.
  if (change.status == "rejected" && change.rejectionReason && !change.rejectionReason->empty()) {
    auto* reason = smallLine("Sabab: " + *change.rejectionReason);
    setTone(*reason, look.color);
    box->pack_start(*reason, Gtk::PACK_SHRINK);
  }
  return box;
}

Gtk::Widget* RecordCard(const PersonnelRecord& r) {
  auto* rows = Gtk::manage(new RowList(16));
  // Absent values are skipped, so the card lists only what the record holds.
  auto add = [rows](const std::string& label, const std::optional<std::string>& value) {
    if (value) rows->addRow(infoRow(label, *value, "", 0, 0.4));
  };
  add("F.I.O.", r.fullName);
  add("Tug'ilgan sana", r.birthDate);
  add("Lavozim", r.currentPosition);
  add("Lavozimda (dan)", r.positionSince);
  // The organization's name is shown only when the organization itself is present.
  if (r.organization) add("Tashkilot", r.organization->name);
  add("Yashash joyi", r.residence);
  // Extra pairs follow the fixed rows, each key used as its own label, in the container's
  // iteration order.
  for (const auto& [key, value] : r.extra) add(key, value);
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->pack_start(*rows, Gtk::PACK_SHRINK);
  if (r.updatedAt) {
    auto* updated = smallLine("Yangilangan: " + *r.updatedAt);
    updated->set_margin_start(16);
    updated->set_margin_end(16);
    updated->set_margin_top(4);
    updated->set_margin_bottom(14);
    column->pack_start(*updated, Gtk::PACK_SHRINK);
  }
  return Gtk::manage(new AppCard(column));
}

}  // namespace record

RecordPage::RecordPage(RecordRepository& repo) : Screen("Ma'lumotnoma"), _repo(&repo) {
  // The empty state is chosen when data.record is absent, so content is only reached with a
  // record, which RecordCard dereferences.
  view_ = Gtk::manage(new LoadView<RecordData>(
      [this] { return _repo->record(); }, [this](const RecordData& data) { return content(data); },
      {.empty = LoadView<RecordData>::Empty{[](const RecordData& data) { return !data.record; }, "folder_off",
                                            "Ma'lumotnoma topilmadi",
                                            std::string("Kadrlar bazasida yozuvingiz hali yo'q.")}}));
  setBody(*view_);
  view_->show();
}

void RecordPage::_reload() { view_->reload(); }

Gtk::Widget* RecordPage::content(const RecordData& data) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::lg));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::sm);
  column->set_margin_bottom(spacing::xxl);
  if (data.pendingChange)
    column->pack_start(*record::PendingBanner(*data.pendingChange, [this] { detach(_cancelPending()); }),
                       Gtk::PACK_SHRINK);
  column->pack_start(*record::RecordCard(*data.record), Gtk::PACK_SHRINK);
  if (!data.editableFields.empty() && !data.pendingChange) {
    // Copied so the button's lambda owns the list after data is gone.
    std::vector<std::string> editable = data.editableFields;
    column->pack_start(*Gtk::manage(new AppButton(AppButton::Kind::filled, "O'zgartirish taklif qilish", "edit",
                                                  [this, editable] { detach(_propose(editable)); })),
                       Gtk::PACK_SHRINK);
  }
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*readableColumn(*column));
  scroller->show_all();
  return scroller;
}

Task<void> RecordPage::_propose(std::vector<std::string> editable) {
  auto* nav = navigator();
  if (!nav) co_return;
  // Waits for ProposePage to finish; it pops with true after a successful send.
  std::optional<bool> sent = co_await wait(nav->push(new record::ProposePage(*_repo, std::move(editable))).result<bool>());
  // Any other result, including leaving the page without a value, keeps the view as it is.
  if (sent == true) _reload();
}

Task<void> RecordPage::_cancelPending() {
  try {
    co_await wait(_repo->cancelRecordChange());
    // Reloaded so the banner and the propose button reflect the service's new state.
    _reload();
  } catch (const ApiException& e) {
    showMessage(*this, e.firstError());
  } catch (const std::exception&) {
    // Nothing to tell; the banner stays.
  }
}

}  // namespace vm
