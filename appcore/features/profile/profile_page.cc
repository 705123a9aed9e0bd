/*
 * Builds the profile tab. A LoadView fetches the signed-in user through the AuthRepository, and
 * _content stacks a gradient header, a review-status row, a contact card, a menu of personal
 * screens, a sign-out button and the app version in a scrolled, width-limited column. Every route,
 * whether from the menu, the status row or the settings action, goes through open. Signing out is
 * a coroutine: a bottom sheet asks first, and only a true answer goes on to _logout.
 */
#include "features/profile/profile_page.h"

#include "app/session_end.h"
#include "app/theme/app_spacing.h"
#include "app/version.h"
#include "core/utils/numbers.h"
#include "core/widgets/app_card.h"
#include "core/widgets/card_rows.h"
#include "toolkit/icon_button.h"
#include "core/widgets/user_avatar.h"
#include "data/api/api_exception.h"
#include "toolkit/app_button.h"
#include "toolkit/dialogs.h"
#include "toolkit/gradient_panel.h"
#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/shadow_box.h"
#include "toolkit/default_action.h"
#include "toolkit/readable_width.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

// One menu line: an icon name, the text shown and the named route pushed when the line is pressed.
struct MenuItem {
  const char* icon;
  const char* label;
  const char* route;
};

// The menu shows these screens in this order; each route is passed unchanged to the navigator's
// pushNamed.
constexpr MenuItem kMenu[] = {
    {"description", "CV \u2014 profilni tahrirlash", "/profile-edit"},
    {"folder_shared", "Ma'lumotnoma (obyektivka)", "/record"},
    {"emoji_events", "Natijalarim", "/results"},
    {"support_agent", "Qo'llab-quvvatlash", "/support"},
    {"smart_toy", "AI yordamchi", "/ai"},
    {"settings", "Sozlamalar", "/settings"},
};

// An absent optional reads as kDash; a present but empty string is kept as it is.
std::string orDash(const std::optional<std::string>& v) { return v ? *v : kDash; }

// Builds a shadowed card with a diagonal three-stop gradient, a 64-sized avatar, and the name over
// the position. Both labels wrap, so a long name makes the card taller rather than wider.
Gtk::Widget* headerCard(const AuthUser& user) {
  auto* shadow = Gtk::manage(new ShadowBox(18));
  auto* panel = Gtk::manage(new GradientPanel(
      std::vector<GradientStop>{{0, 0xFF2563EB}, {0.55, 0xFF1D4ED8}, {1, 0xFF0FB5A6}}, GradientAxis::diagonal(), 18,
      Gtk::ORIENTATION_HORIZONTAL));
  panel->setPadding(20);
  panel->set_spacing(16);
  panel->pack_start(*Gtk::manage(new UserAvatar(user.avatarUrl, 64, true)), Gtk::PACK_SHRINK);
  auto* names = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 4));
  names->set_valign(Gtk::ALIGN_CENTER);
  auto* name = Gtk::manage(new Gtk::Label(user.name));
  addClass(*name, "gradient-name");
  name->set_xalign(0);
  name->set_line_wrap(true);
  auto* position = Gtk::manage(new Gtk::Label(orDash(user.position)));
  addClass(*position, "gradient-subtitle");
  setTextLook(*position, 13, 400);
  position->set_xalign(0);
  position->set_line_wrap(true);
  names->pack_start(*name, Gtk::PACK_SHRINK);
  names->pack_start(*position, Gtk::PACK_SHRINK);
  panel->pack_start(*names, Gtk::PACK_EXPAND_WIDGET);
  shadow->pack_start(*panel, Gtk::PACK_EXPAND_WIDGET);
  return shadow;
}

// Colour, icon and label all come from the status. The button reads "Ko'rish" only for an approved
// profile and "To'ldirish" for every other status; either one calls onOpen.
Gtk::Widget* statusRow(ProfileStatus status, std::function<void()> onOpen) {
  Argb color = profileStatusColor(status);
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 10));
  tintBox(*row, color, "status-row");
  row->pack_start(*Gtk::manage(new Icon(std::string(profileStatusIcon(status)), 20)), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label("Profil: " + std::string(profileStatusLabel(status))));
  setTextLook(*text, 0, 700);
  text->set_xalign(0);
  row->pack_start(*text, Gtk::PACK_EXPAND_WIDGET);
  auto* action = Gtk::manage(new AppButton(AppButton::Kind::text,
                                           status == ProfileStatus::approved ? "Ko'rish" : "To'ldirish", "",
                                           std::move(onOpen)));
  row->pack_start(*action, Gtk::PACK_SHRINK);
  return row;
}

// Phone and organization fall back to kDash when absent; Face ID shows one of two fixed texts
// depending on the registered flag.
Gtk::Widget* infoCard(const AuthUser& user) {
  auto* rows = Gtk::manage(new RowList());
  rows->addRow(infoRow("Email", user.email, "email"));
  rows->addRow(infoRow("Telefon", orDash(user.phone), "phone"));
  rows->addRow(infoRow("Tashkilot", user.organization ? user.organization->name : kDash, "apartment"));
  rows->addRow(infoRow("Face ID", user.faceId.registered ? "Ro'yxatdan o'tgan" : "Yo'q", "face"));
  return Gtk::manage(new AppCard(rows));
}

// The sheet's content: the question and its two answers.
Gtk::Widget* logoutSheet(ModalAnswer<bool> answer) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, 16));
  column->set_margin_start(24);
  column->set_margin_end(24);
  column->set_margin_top(8);
  column->set_margin_bottom(24);
  column->pack_start(*Gtk::manage(new Icon("logout", 36, palette::kRed)), Gtk::PACK_SHRINK);
  auto* question = Gtk::manage(new Gtk::Label("Hisobdan chiqasizmi?"));
  addClass(*question, "title-large");
  column->pack_start(*question, Gtk::PACK_SHRINK);
  auto* buttons = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
  buttons->set_homogeneous(true);
  auto* cancel = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Bekor qilish"));
  cancel->signal_clicked().connect([cancel] { closeModal(*cancel); });
  auto* confirm = Gtk::manage(new AppButton(AppButton::Kind::filled, "Chiqish"));
  addClass(*confirm, "danger-filled");
  // Only this button gives an answer, true; cancel closes the sheet with no answer, which the
  // caller treats as not true.
  confirm->signal_clicked().connect([confirm, answer] { answer.give(*confirm, true); });
  // Enter keeps the session; signing out takes a deliberate press.
  markDefaultAction(*cancel);
  markDestructiveAction(*confirm);
  buttons->pack_start(*cancel, Gtk::PACK_EXPAND_WIDGET);
  buttons->pack_start(*confirm, Gtk::PACK_EXPAND_WIDGET);
  column->pack_start(*buttons, Gtk::PACK_SHRINK);
  column->show_all();
  return column;
}
}  // namespace

// The settings action sits in the screen's header and opens the same route as the menu's last
// item.
ProfilePage::ProfilePage(AuthRepository& repo) : Screen("Profil"), _repo(&repo) {
  auto* settings = Gtk::manage(new IconButton("settings", "Sozlamalar", [this] { open("/settings"); }, 22));
  settings->show_all();
  addAction(*settings);
  view_ = Gtk::manage(new LoadView<AuthUser>([this] { return _repo->me(); },
                                             [this](const AuthUser& user) { return _content(user); }));
  setBody(*view_);
  view_->show();
}

void ProfilePage::_reload() { view_->reload(); }

void ProfilePage::open(const std::string& route) {
  // Without a navigator the press does nothing; the result of the push is dropped.
  if (auto* nav = navigator()) (void)nav->pushNamed(route);
}

Gtk::Widget* ProfilePage::_content(const AuthUser& user) {
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL, spacing::lg));
  column->set_margin_start(spacing::page);
  column->set_margin_end(spacing::page);
  column->set_margin_top(spacing::sm);
  column->set_margin_bottom(spacing::xxl);

  column->pack_start(*headerCard(user), Gtk::PACK_SHRINK);
  // The status row opens the CV editor, the same route as the menu's first item.
  column->pack_start(*statusRow(user.profileStatus, [this] { open("/profile-edit"); }), Gtk::PACK_SHRINK);
  column->pack_start(*infoCard(user), Gtk::PACK_SHRINK);

  auto* menu = Gtk::manage(new RowList());
  for (const auto& item : kMenu) {
    // Each row's lambda captures its own copy of the route.
    std::string route = item.route;
    menu->addRow(navRow(item.icon, item.label, "chevron_right", [this, route] { open(route); }));
  }
  column->pack_start(*Gtk::manage(new AppCard(menu)), Gtk::PACK_SHRINK);

  auto* signOut = Gtk::manage(new AppButton(AppButton::Kind::outlined, "Chiqish", "logout", [this] {
    // The confirmation runs detached, so the click handler returns at once.
    detach(_confirmLogout());
  }));
  paintDestructiveOutline(*signOut);
  column->pack_start(*signOut, Gtk::PACK_SHRINK);
  column->pack_start(*versionLine(kAppVersion), Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  // Horizontal scrolling is off, so the column follows the window's width and scrolls only
  // vertically.
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*readableColumn(*column));
  scroller->show_all();
  return scroller;
}

Task<void> ProfilePage::_confirmLogout() {
  ModalAnswer<bool> answer;
  // The answer is empty when the sheet closes without a choice, as it does after cancel.
  std::optional<bool> leave = co_await wait(showBottomSheet(*this, logoutSheet(answer), answer));
  // Anything other than an explicit true, including no answer at all, keeps the session.
  if (leave != true) co_return;
  co_await wait(_logout());
}

// Hands the repository's logout task and this page to endSessionToSignIn.
Task<void> ProfilePage::_logout() { return endSessionToSignIn(*this, _repo->logout()); }

}  // namespace vm
