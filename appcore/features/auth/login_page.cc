/*
 * Builds the sign-in screen as one centred, scrolling column and runs three requests as detached
 * coroutines: the password login, the code-based sign-in when the config enables it, and the
 * reset-link request. The first two share the _loading flag through setLoading, which also marks
 * the button busy, and they report refusals in the error box. The reset request reports only
 * through transient messages. A password sign-in either replaces the route with home or pushes a
 * forced ChangePasswordPage.
 */
#include "features/auth/login_page.h"

#include "app/app_config_store.h"
#include "app/version.h"
#include "core/widgets/velmora_logo.h"
#include "data/api/api_client.h"
#include "core/utils/text.h"
#include "features/auth/auth_widgets.h"
#include "features/auth/change_password_page.h"
#include "toolkit/dialogs.h"
#include "toolkit/prompt_dialog.h"
#include "toolkit/icon.h"
#include "toolkit/message_bar.h"
#include "toolkit/navigator.h"
#include "toolkit/style.h"
#include "toolkit/default_action.h"
#include "toolkit/palette.h"

namespace vm {

namespace {

// The host of the service the client talks to, for the connection label.
std::string serviceHost(const ApiClient& client) {
  // Parse errors are not collected. A failed parse, or an address with no host, falls back to the
  // fixed default host, and the parsed URI is released either way.
  GUri* uri = g_uri_parse(client.baseUrl().c_str(), G_URI_FLAGS_NONE, nullptr);
  std::string host = uri && g_uri_get_host(uri) ? g_uri_get_host(uri) : "api.velmora.uz";
  if (uri) g_uri_unref(uri);
  return host;
}

Gtk::Widget* orDivider() {
  auto* row = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 12));
  auto* left = Gtk::manage(new Gtk::Separator());
  auto* right = Gtk::manage(new Gtk::Separator());
  left->set_valign(Gtk::ALIGN_CENTER);
  right->set_valign(Gtk::ALIGN_CENTER);
  auto* word = Gtk::manage(new Gtk::Label("yoki"));
  addClass(*word, "body-small");
  row->pack_start(*left, Gtk::PACK_EXPAND_WIDGET);
  row->pack_start(*word, Gtk::PACK_SHRINK);
  row->pack_start(*right, Gtk::PACK_EXPAND_WIDGET);
  return row;
}

Gtk::Widget* connectionPill(const std::string& host) {
  auto* pill = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_HORIZONTAL, 6));
  pill->set_halign(Gtk::ALIGN_CENTER);
  addClass(*pill, "connection-pill");
  pill->pack_start(*Gtk::manage(new Icon("cloud_done", 15, palette::kGreen)), Gtk::PACK_SHRINK);
  auto* text = Gtk::manage(new Gtk::Label(host + " serveriga ulangan"));
  setTextLook(*text, 12.5, 600);
  pill->pack_start(*text, Gtk::PACK_SHRINK);
  return pill;
}
}  // namespace

// The button's handler detaches _submit without checking _loading; the guard at the top of _submit
// stops a second request.
LoginPage::LoginPage(AuthRepository& repo, const AppServices& services)
    : Screen("Kirish"),
      _repo(&repo),
      services_(services),
      login_(std::string("familiya.ism yoki ") + kExampleEmail, {.icon = "person", .hintOnly = true}),
      password_("Parolingiz", {.icon = "lock", .password = true, .hintOnly = true}),
      submit_(AppButton::Kind::filled, "Kirish", "", [this] { detach(_submit()); }) {
  setTitleBarVisible(false);
  auto* column = Gtk::manage(new Gtk::Box(Gtk::ORIENTATION_VERTICAL));
  column->set_margin_start(24);
  column->set_margin_end(24);
  column->set_margin_top(32);
  column->set_margin_bottom(24);
  column->set_halign(Gtk::ALIGN_CENTER);
  column->set_valign(Gtk::ALIGN_CENTER);
  // Requests a column 420 wide; centring keeps it from stretching across a wide window.
  column->set_size_request(420, -1);

  auto* mark = Gtk::manage(new VelmoraMark(60, LogoVariant::brand));
  mark->set_halign(Gtk::ALIGN_START);
  column->pack_start(*mark, Gtk::PACK_SHRINK);
  auto* welcome = textLine("Xush kelibsiz \U0001F44B", "headline-medium");
  welcome->set_margin_top(24);
  column->pack_start(*welcome, Gtk::PACK_SHRINK);
  auto* lead = textLine("Davom etish uchun hisobingizga kiring", "body-medium");
  lead->set_margin_top(6);
  column->pack_start(*lead, Gtk::PACK_SHRINK);

  auto* loginLabel = auth::Label("Login yoki email");
  loginLabel->set_margin_top(28);
  column->pack_start(*loginLabel, Gtk::PACK_SHRINK);
  login_.set_margin_top(8);
  login_.labelledBy(*loginLabel);
  // Enter in the login field moves the focus to the password instead of submitting.
  login_.signalActivate().connect([this] { password_.entry().grab_focus(); });
  column->pack_start(login_, Gtk::PACK_SHRINK);

  auto* passwordLabel = auth::Label("Parol");
  passwordLabel->set_margin_top(16);
  column->pack_start(*passwordLabel, Gtk::PACK_SHRINK);
  password_.set_margin_top(8);
  password_.labelledBy(*passwordLabel);
  // Enter in the password field submits, unless a sign-in is already running.
  password_.signalActivate().connect([this] {
    if (!_loading) detach(_submit());
  });
  column->pack_start(password_, Gtk::PACK_SHRINK);

  auto* forgot = Gtk::manage(new AppButton(AppButton::Kind::text, "Parolni unutdingizmi?", "", [this] { detach(_forgotPassword()); }));
  forgot->set_halign(Gtk::ALIGN_END);
  forgot->set_margin_top(4);
  column->pack_start(*forgot, Gtk::PACK_SHRINK);

  // The error box, shown only with a message.
  addClass(errorBox_, "error-box");
  errorBox_.pack_start(*Gtk::manage(new Icon("error_outline", 18, palette::kRed)), Gtk::PACK_SHRINK);
  errorText_.set_xalign(0);
  errorText_.set_line_wrap(true);
  setTextLook(errorText_, 0, 600);
  errorBox_.pack_start(errorText_, Gtk::PACK_EXPAND_WIDGET);
  errorBox_.set_margin_top(12);
  // With no_show_all, the final show_all leaves this box hidden. show_all_children has already
  // made its icon and text visible for when setError shows the box.
  errorBox_.set_no_show_all(true);
  errorBox_.show_all_children();
  column->pack_start(errorBox_, Gtk::PACK_SHRINK);

  markDefaultAction(submit_);
  submit_.set_margin_top(16);
  column->pack_start(submit_, Gtk::PACK_SHRINK);

  // The divider and the second sign-in button exist only when the config enables them, and this is
  // decided once, at construction.
  if (services_.config.oneidEnabled()) {
    auto* divider = orDivider();
    divider->set_margin_top(20);
    column->pack_start(*divider, Gtk::PACK_SHRINK);
    auto* oneId = Gtk::manage(new AppButton(AppButton::Kind::outlined, "OneID orqali kirish", "badge", [this] { detach(_oneIdLogin()); }));
    oneId->set_margin_top(16);
    column->pack_start(*oneId, Gtk::PACK_SHRINK);
  }

  auto* pill = connectionPill(serviceHost(services_.client));
  pill->set_margin_top(28);
  column->pack_start(*pill, Gtk::PACK_SHRINK);

  auto* scroller = Gtk::manage(new Gtk::ScrolledWindow());
  // Horizontal scrolling is off, so long text wraps to the column. A vertical scrollbar appears
  // only when the form is taller than the window.
  scroller->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scroller->add(*column);
  setBody(*scroller);
  scroller->show_all();
}

void LoginPage::setLoading(bool loading) {
  _loading = loading;
  submit_.setBusy(loading);
}

// nullopt hides the box but leaves the old text in the label; that text is replaced before the box
// is shown again.
void LoginPage::setError(std::optional<std::string> message) {
  if (message) {
    errorText_.set_text(*message);
    errorBox_.show();
  } else {
    errorBox_.hide();
  }
}

Task<void> LoginPage::_submit() {
  if (_loading) co_return;
  // The focus leaves the fields for the button that now works, and stays there.
  submit_.grab_focus();
  setLoading(true);
  setError(std::nullopt);
  try {
    // The login is trimmed of surrounding spaces; the password is sent exactly as typed.
    AuthUser user = co_await wait(_repo->login(trimmed(login_.text()), password_.text()));
    // An account flagged for a password change gets a forced change screen pushed on top, so this
    // page stays beneath it. Otherwise home replaces this page.
    if (user.passwordChangeRequired)
      navigator()->push(new ChangePasswordPage(*_repo, true));
    else
      navigator()->replaceNamed("/home");
  } catch (const ApiException& e) {
    // The service's first error message is shown; any other exception becomes a generic message.
    setError(e.firstError());
  } catch (const std::exception&) {
    setError("Kirishda xatolik yuz berdi.");
  }
  // This line is reached after success as well, so the busy state is cleared however the request
  // ended.
  setLoading(false);
}

Task<void> LoginPage::_oneIdLogin() {
  const auto& config = services_.config.config();
  // Opens the configured address, or passes nullopt when no config is loaded. The user then pastes
  // the returned code into the prompt.
  openServiceAddress(config ? config->oneidUrl : std::nullopt);
  // Named first: a braced temporary inside co_await trips the compiler.
  PromptSpec prompt{.title = "OneID tasdiqlash kodi",
                    .message = "OneID oynasida kirgach, qaytgan kodni shu yerga joylang.",
                    .hint = "Kod",
                    .confirm = "Kirish"};
  auto code = co_await wait(askForText(*this, std::move(prompt)));
  // A cancelled prompt (nullopt) or an empty code ends here, before the busy state is set.
  if (!code || code->empty()) co_return;
  setLoading(true);
  try {
    co_await wait(_repo->loginOneId(*code));
    navigator()->replaceNamed("/home");
  } catch (const ApiException& e) {
    setError(e.firstError());
  } catch (const std::exception&) {
    // An unreadable answer is not shown.
  }
  setLoading(false);
}

Task<void> LoginPage::_forgotPassword() {
  // The prompt starts with the trimmed login, so a user who typed an e-mail address there need not
  // type it again.
  PromptSpec prompt{.title = "Parolni tiklash",
                    .message = "Emailingizni kiriting \u2014 tiklash havolasi yuboriladi.",
                    .hint = kExampleEmail,
                    .icon = "email",
                    .initial = trimmed(login_.text()),
                    .confirm = "Yuborish"};
  auto email = co_await wait(askForText(*this, std::move(prompt)));
  if (!email || email->empty()) co_return;
  try {
    co_await wait(_repo->forgotPassword(*email));
    showMessage(*this, "Tiklash havolasi yuborildi");
  } catch (...) {
    showMessage(*this, "Yuborib bo'lmadi. Keyinroq urining.");
  }
}

}  // namespace vm
