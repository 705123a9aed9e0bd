/*
 * Lists the devices signed into the account and lets the user sign out any device except the
 * current one. A `LoadView` fetches the sessions; its empty predicate shows an icon and text for
 * an empty list, otherwise `list` builds one card per device through `SessionTile`. Each revoke
 * button starts `_revoke`, which asks for confirmation, calls the repository and reloads the list
 * after a success.
 */
#include "features/settings/sessions_page.h"

#include "app/theme/app_spacing.h"
#include "core/widgets/app_card.h"
#include "core/widgets/card_rows.h"
#include "core/widgets/status_pill.h"
#include "toolkit/dialogs.h"
#include "toolkit/icon.h"
#include "toolkit/icon_button.h"
#include "toolkit/readable_width.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

Gtk::Widget* deviceIcon(bool current) {
  // The current device is tinted green with a phone icon; every other device is slate with a
  // generic devices icon.
  Argb color = current ? palette::kGreen : palette::kSlate500;
  auto* square = Gtk::manage(new Gtk::Box());
  addClass(*square, "tinted-square");
  setTone(*square, color);
  square->set_size_request(44, 44);
  square->set_valign(Gtk::ALIGN_CENTER);
  auto* icon = Gtk::manage(new Icon(current ? "phone_iphone_rounded" : "devices_other_rounded", 22));
  square->pack_start(*icon, Gtk::PACK_EXPAND_WIDGET);
  return square;
}
}  // namespace

std::string SessionsPage::revokeQuestion(const std::string& deviceName) {
  // For example, the name Phone gives "\"Phone\" qurilmasidan chiqasizmi?". The name is inserted
  // as it is.
  return "\"" + deviceName + "\" qurilmasidan chiqasizmi?";
}

SessionsPage::SessionsPage(AccountRepository& repo) : Screen("Kirilgan qurilmalar"), _repo(&repo) {
  using View = LoadView<std::vector<DeviceSession>>;
  view_ = Gtk::manage(new View([this] { return _repo->sessions(); },
                               [this](const std::vector<DeviceSession>& devices) { return list(devices); },
                               {.empty = View::Empty{[](const auto& devices) { return devices.empty(); },
                                                     "devices_rounded", "Qurilmalar yo'q"}}));
  setBody(*view_);
  view_->show();
}

void SessionsPage::_reload() { view_->reload(); }

Gtk::Widget* SessionsPage::list(const std::vector<DeviceSession>& devices) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::sm));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::sm);
  column->set_margin_bottom(spacing::xxl);
  // Devices are shown in the order the repository returns them.
  for (const auto& d : devices) column->pack_start(*SessionTile(d), Gtk::PACK_SHRINK);
  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*readableColumn(*column));
  scroller->show_all();
  return scroller;
}

Gtk::Widget* SessionsPage::SessionTile(const DeviceSession& device) {
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
  row->pack_start(*deviceIcon(device.current), Gtk::PACK_SHRINK);
  auto* texts = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
  texts->set_valign(Gtk::ALIGN_CENTER);
  auto* name = Gtk::manage(new Gtk::Label(device.deviceName));
  addClass(*name, "title-small");
  name->set_xalign(0);
  name->set_ellipsize(Pango::ELLIPSIZE_END);
  // A device without a last-used time gets an empty second line.
  auto* when = Gtk::manage(new Gtk::Label(device.lastUsedAt.value_or("")));
  addClass(*when, "body-small");
  when->set_xalign(0);
  texts->pack_start(*name, Gtk::PACK_SHRINK);
  texts->pack_start(*when, Gtk::PACK_SHRINK);
  row->pack_start(*texts, Gtk::PACK_EXPAND_WIDGET);
  // The current device gets a pill and no revoke button, so this page cannot sign out the device
  // it runs on.
  if (device.current) {
    auto* pill = Gtk::manage(new StatusPill("Joriy", palette::kGreen));
    pill->set_valign(Gtk::ALIGN_CENTER);
    row->pack_start(*pill, Gtk::PACK_SHRINK);
  } else {
    auto* revoke = Gtk::manage(new IconButton("logout_rounded", "Qurilmadan chiqarish",
                                              [this, device] { detach(_revoke(device)); }, 22, palette::kRed));
    revoke->show_all();
    row->pack_start(*revoke, Gtk::PACK_SHRINK);
  }
  return Gtk::manage(new AppCard(row, 14));
}

Task<void> SessionsPage::_revoke(DeviceSession device) {
  DialogSpec<bool> dialog{.title = "Qurilmadan chiqarish",
                          .message = revokeQuestion(device.deviceName),
                          .actions = {{.label = "Yo'q", .result = false},
                                      {.label = "Chiqarish", .result = true, .style = ActionStyle::destructive}}};
  std::optional<bool> answer = co_await wait(showDialog(*this, std::move(dialog)));
  // Both "Yo'q" (false) and a dialog closed without a result (nullopt) end here, so only an
  // explicit "Chiqarish" goes on to the repository.
  if (answer != true) co_return;
  try {
    co_await wait(_repo->revokeSession(device.id));
  } catch (...) {
    // Not told on this screen; the device stays listed.
    co_return;
  }
  // The list reloads only after a successful revoke, so the removed device disappears through a
  // fresh fetch rather than local editing.
  _reload();
}

}  // namespace vm
