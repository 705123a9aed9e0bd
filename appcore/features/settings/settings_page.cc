/*
 * Builds the settings screen as one scrolling column of cards, with each option row wired to the
 * app's services. The theme and language cards keep their rows in vectors in table order. They
 * re-mark those rows whenever the matching service signals a change, whether the change came from
 * this screen or from elsewhere. The push switch never holds state of its own: it mirrors _push,
 * and a flip starts _togglePush, which sets _busy, waits on the repository and only then updates
 * _push, with showPush redrawing the switch and spinner after each step. Account deletion asks for
 * confirmation before the request is made.
 */
#include "features/settings/settings_page.h"

#include <glib.h>

#include "app/app_config_store.h"
#include "app/locale_controller.h"
#include "app/session_end.h"
#include "app/theme/app_spacing.h"
#include "app/theme/theme_controller.h"
#include "app/version.h"
#include "core/widgets/app_card.h"
#include "core/widgets/card_rows.h"
#include "data/api/api_exception.h"
#include "toolkit/app_button.h"
#include "toolkit/dialogs.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/url_opener.h"
#include "toolkit/readable_width.h"
#include "toolkit/palette.h"

namespace vm {

namespace {
// Colour of an unmarked option's radio ring, used both when an option is built and when setMarked
// clears it.
constexpr Argb kOff = 0xFFCBD5E1;

struct ThemeChoice {
  const char* icon;
  const char* label;
  ThemeMode mode;
};

// The theme card's rows in order; markTheme pairs the i-th row with the i-th entry here, so the
// rows must be built from this array in the same order.
constexpr ThemeChoice kThemes[] = {
    {"brightness_auto_rounded", "Tizim bo'yicha", ThemeMode::system},
    {"light_mode_rounded", "Yorug' (light)", ThemeMode::light},
    {"dark_mode_rounded", "Qorong'i (dark)", ThemeMode::dark},
};

// An address for the mail program; the service's text cannot add headers to it.
std::string mailtoAddress(const std::string& email) {
  gchar* escaped = g_uri_escape_string(email.c_str(), "@!$'()*+,;=", FALSE);
  std::string out = std::string("mailto:") + escaped;
  // The escaped string is allocated by GLib and is freed with g_free once it has been copied into
  // out.
  g_free(escaped);
  return out;
}

Gtk::Widget* switchRow(Gtk::Widget* lead, const std::string& title,
                       const std::optional<std::string>& subtitle, Gtk::Switch& sw) {
  // A row of the leading widget, a title with an optional subtitle, and the switch at the end; the
  // switch is owned by the caller and packed here by reference.
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
  row->set_margin_start(16);
  row->set_margin_end(16);
  row->set_margin_top(12);
  row->set_margin_bottom(12);
  row->pack_start(*lead, Gtk::PACK_SHRINK);
  auto* texts = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 2));
  texts->set_valign(Gtk::ALIGN_CENTER);
  auto* name = Gtk::manage(new Gtk::Label(title));
  addClass(*name, "title-small");
  name->set_xalign(0);
  texts->pack_start(*name, Gtk::PACK_SHRINK);
  if (subtitle) {
    auto* sub = Gtk::manage(new Gtk::Label(*subtitle));
    addClass(*sub, "body-small");
    sub->set_xalign(0);
    texts->pack_start(*sub, Gtk::PACK_SHRINK);
  }
  row->pack_start(*texts, Gtk::PACK_EXPAND_WIDGET);
  sw.set_valign(Gtk::ALIGN_CENTER);
  // The switch has no label of its own, so it is announced by the row's title.
  sw.get_accessible()->set_name(title);
  // Its "on" colour is the brand blue in both themes.
  addClass(sw, "brand-switch");
  row->pack_start(sw, Gtk::PACK_SHRINK);
  return row;
}
}  // namespace

// For example, deviceToken(1234) gives "web-1234"; _togglePush passes g_get_real_time() / 1000,
// turning GLib's microseconds into milliseconds.
std::string SettingsPage::deviceToken(int64_t msSinceEpoch) { return "web-" + std::to_string(msSinceEpoch); }

SettingsPage::SettingsPage(AccountRepository& repo, const AppServices& services)
    : Screen("Sozlamalar"), _repo(&repo), services_(services) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::sm);
  column->set_margin_bottom(spacing::xxl);
  // Every section except the first gets a large gap above its heading.
  auto section = [column](const std::string& heading, Gtk::Widget* card, bool first = false) {
    auto* title = groupHeading(heading);
    if (!first) title->set_margin_top(spacing::xxl);
    column->pack_start(*title, Gtk::PACK_SHRINK);
    column->pack_start(*card, Gtk::PACK_SHRINK);
  };
  section("Ko'rinish", themeCard(), true);
  section("Bildirishnomalar", notificationCard());
  section("Xavfsizlik", securityCard());
  section("Til", languageCard());

  auto* remove = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Akkauntni o'chirish", "delete_forever_rounded",
                                           [this] { detach(_confirmDeleteAccount()); }));
  paintDestructiveOutline(*remove);
  remove->set_margin_top(spacing::xxl + spacing::sm);
  column->pack_start(*remove, Gtk::PACK_SHRINK);
  auto* version = versionLine(kAppVersion);
  version->set_margin_top(spacing::xl);
  column->pack_start(*version, Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  // Only vertical scrolling; the column is held to a readable width instead of scrolling sideways.
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*readableColumn(*column));
  setBody(*scroller);
  // pushRing_ is no-show-all, so show_all leaves it hidden; showPush right after brings the
  // switch, icon and ring into line with _push and _busy.
  scroller->show_all();
  showPush();

  // Connected after the cards exist, because both handlers walk the option vectors that the cards
  // fill.
  themeConn_ = services_.theme.signalChanged().connect([this] { markTheme(); });
  localeConn_ = services_.locale.signalChanged().connect([this] { markLanguage(); });
}

SettingsPage::~SettingsPage() {
  // Cut so that the services' signals stop calling into this page once it is destroyed.
  themeConn_.disconnect();
  localeConn_.disconnect();
}

void SettingsPage::setUp() {
  // Focus starts on the first theme row; the check guards an empty vector.
  if (!themeOptions_.empty()) themeOptions_.front().row->grab_focus();
}

void SettingsPage::open(const std::string& route) {
  // navigator() can be null when the page is not inside a navigator, and then the tap does
  // nothing; the push's result is ignored.
  if (auto* nav = navigator()) (void)nav->pushNamed(route);
}

SettingsPage::ThemeOption SettingsPage::option(const std::string& icon, const std::string& label,
                                               std::function<void()> onPress) {
  ThemeOption o;
  // The struct holds only pointers to managed widgets, so the copies kept in the option vectors
  // all point at the same widgets.
  o.row = Gtk::manage(new InkBox(0));
  auto* box = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 14));
  box->set_margin_start(16);
  box->set_margin_end(16);
  box->set_margin_top(14);
  box->set_margin_bottom(14);
  o.lead = Gtk::manage(new Icon(icon, 22, palette::kSlate500));
  box->pack_start(*o.lead, Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label(label));
  addClass(*text, "title-small");
  text->set_xalign(0);
  box->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  o.mark = Gtk::manage(new Icon("radio_button_off_rounded", 22, kOff));
  box->pack_start(*o.mark, Gtk::PACK_SHRINK);
  o.row->add(*box);
  o.row->setOnTap(std::move(onPress));
  o.row->get_accessible()->set_name(label);
  return o;
}

void SettingsPage::setMarked(ThemeOption& o, bool marked) {
  // A marked row shows a blue icon and a check circle; an unmarked row goes back to slate and an
  // empty ring in kOff.
  o.lead->setColor(marked ? palette::kBlue : palette::kSlate500);
  o.mark->set(marked ? "check_circle_rounded" : "radio_button_off_rounded");
  o.mark->setColor(marked ? palette::kBlue : kOff);
  // The CHECKED flag lets styles see the selection; passing false keeps the row's other flags.
  if (marked)
    o.row->set_state_flags(Gtk::STATE_FLAG_CHECKED, false);
  else
    o.row->unset_state_flags(Gtk::STATE_FLAG_CHECKED);
}

Gtk::Widget* SettingsPage::themeCard() {
  auto* rows = Gtk::manage(new RowList(0));
  for (const auto& t : kThemes) {
    ThemeMode mode = t.mode;
    auto o = option(t.icon, t.label, [this, mode] { services_.theme.set(mode); });
    rows->addRow(o.row);
    themeOptions_.push_back(o);
  }
  // Marks the current theme at once, before any change signal arrives.
  markTheme();
  return Gtk::manage(new AppCard(rows));
}

void SettingsPage::markTheme() {
  ThemeMode mode = services_.theme.mode();
  for (size_t i = 0; i < themeOptions_.size(); ++i) setMarked(themeOptions_[i], kThemes[i].mode == mode);
}

Gtk::Widget* SettingsPage::languageCard() {
  auto* rows = Gtk::manage(new RowList(0));
  for (const auto& [code, name] : LocaleController::supported()) {
    std::string c = code;
    auto o = option("language_rounded", name, [this, c] { services_.locale.set(c); });
    rows->addRow(o.row);
    languageOptions_.push_back(o);
  }
  markLanguage();
  return Gtk::manage(new AppCard(rows));
}

void SettingsPage::markLanguage() {
  const auto& table = LocaleController::supported();
  const std::string& current = services_.locale.locale();
  // languageOptions_ was filled in the order of supported(), so index i in both refers to the same
  // language; a row is marked when its code equals the current locale.
  for (size_t i = 0; i < languageOptions_.size(); ++i) setMarked(languageOptions_[i], table[i].first == current);
}

Gtk::Widget* SettingsPage::notificationCard() {
  const auto& config = services_.config.config();
  // serverOn only chooses the subtitle; the switch stays usable either way.
  bool serverOn = config && config->pushEnabled;
  auto* lead = Gtk::manage(new Gtk::Overlay());
  lead->add(pushIcon_);
  pushRing_.set_halign(Gtk::ALIGN_CENTER);
  pushRing_.set_valign(Gtk::ALIGN_CENTER);
  pushRing_.set_no_show_all(true);
  lead->add_overlay(pushRing_);
  // The fixed 22×22 size matches the icon, so when the ring takes the icon's place the row's text
  // does not move.
  lead->set_size_request(22, 22);

  auto* rows = Gtk::manage(new RowList());
  rows->addRow(switchRow(lead, "Push bildirishnomalar",
                         serverOn ? "Bu qurilmada yoqish" : "Server tomonidan o'chirilgan", pushSwitch_));
  pushSwitch_.property_active().signal_changed().connect([this] {
    // showPush sets the switch from code, which fires this handler again; syncing_ makes that call
    // return at once.
    if (syncing_) return;
    bool wanted = pushSwitch_.get_active();
    // The switch shows the flag; the flag changes only once the service agrees.
    showPush();
    // Nothing starts while a request is out or when the flip matches _push; with _push false, a
    // flip to on starts _togglePush(true) after the switch has already been put back to off.
    if (wanted != _push && !_busy) detach(_togglePush(wanted));
  });
  rows->addRow(switchRow(Gtk::manage(new Icon("mail_outline_rounded", 22, palette::kBlue)), "Email xabarnomalar",
                         std::nullopt, emailSwitch_));
  // The email switch only stores its value locally; no request is made.
  emailSwitch_.property_active().signal_changed().connect([this] { _email = emailSwitch_.get_active(); });
  return Gtk::manage(new AppCard(rows));
}

void SettingsPage::showPush() {
  syncing_ = true;
  pushSwitch_.set_active(_push);
  syncing_ = false;
  // The switch is locked while a request runs; setting the icon's opacity to 0 hides it but keeps
  // its space under the ring.
  pushSwitch_.set_sensitive(!_busy);
  if (_busy) {
    pushIcon_.set_opacity(0);
    pushRing_.show();
    pushRing_.start();
  } else {
    pushRing_.stop();
    pushRing_.hide();
    pushIcon_.set_opacity(1);
  }
}

Gtk::Widget* SettingsPage::securityCard() {
  auto* rows = Gtk::manage(new RowList());
  rows->addRow(navRow("password_rounded", "Parolni o'zgartirish", "chevron_right_rounded",
                      [this] { open("/change-password"); }));
  rows->addRow(
      navRow("devices_rounded", "Kirilgan qurilmalar", "chevron_right_rounded", [this] { open("/sessions"); }));
  const auto& config = services_.config.config();
  // The support row appears only when the loaded config has a support address.
  if (config && config->supportEmail) {
    std::string email = *config->supportEmail;
    // The opener's answer is not needed: there is nothing to do when no mail program answers.
    rows->addRow(navRow("support_rounded", email, "open_in_new_rounded",
                        [this, email] { (void)services_.urls.open(mailtoAddress(email)); }));
  }
  return Gtk::manage(new AppCard(rows));
}

Task<void> SettingsPage::_togglePush(bool on) {
  // Busy is set and shown before the first await, so a second flip during the request is refused
  // both by the disabled switch and by the handler's _busy check.
  _busy = true;
  showPush();
  try {
    if (on)
      co_await wait(_repo->registerDevice(deviceToken(g_get_real_time() / 1000)));
    else
      co_await wait(_repo->unregisterDevice());
    // Reached only when the request returns without throwing, so _push changes only on success.
    _push = on;
  } catch (const ApiException& e) {
    showMessage(*this, e.firstError());
  } catch (const std::exception&) {
    // Not told on this screen; the switch keeps its place.
  }
  // Cleared on every path, after an error too, so the switch becomes usable again.
  _busy = false;
  showPush();
}

Task<void> SettingsPage::_confirmDeleteAccount() {
  DialogSpec<bool> dialog{
      .title = "Akkauntni o'chirish",
      .message = "Bu amal qaytarib bo'lmaydi. Barcha ma'lumotlaringiz o'chiriladi. Davom etasizmi?",
      .actions = {{.label = "Bekor qilish", .result = false},
                  {.label = "O'chirish", .result = true, .style = ActionStyle::destructive}}};
  std::optional<bool> answer = co_await wait(showDialog(*this, std::move(dialog)));
  // Covers both cancel (false) and a dialog closed with no answer (nullopt).
  if (answer != true) co_return;
  co_await wait(endSessionToSignIn(*this, _repo->deleteAccount()));
}

}  // namespace vm
