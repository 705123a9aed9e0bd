/*
 * Turns outside links into a password-reset request and opens it over the sign-in screen.
 * readResetLink accepts only the reset prefix followed by exactly the email and token keys, each
 * value strictly decoded. LinkRoute::open applies a valid link at once, or parks it in waiting_
 * while the stack is empty or still on the splash route. A navigator change that shows another
 * route then applies the parked link from an idle callback.
 */
#include "app/link_route.h"

#include <glib.h>

#include <vector>

#include "features/auth/login_page.h"
#include "features/auth/reset_password_page.h"
#include "toolkit/app_frame.h"
#include "toolkit/message_bar.h"

namespace vm {

namespace {
constexpr std::string_view kResetPrefix = "velmora:reset-password?";
constexpr size_t kMaxLinkValue = 512;

// Strict percent-decoding: valid escapes only, no NUL, valid UTF-8, no control characters.
std::optional<std::string> decodeLinkValue(std::string_view raw) {
  // The raw value may be at most three times the decoded limit, because an escaped byte takes
  // three characters: 512 decoded bytes allow 1536 raw ones.
  if (raw.empty() || raw.size() > 3 * kMaxLinkValue) return std::nullopt;
  const std::string text(raw);
  gchar* decoded = g_uri_unescape_string(text.c_str(), nullptr);
  // GLib returns null for an invalid escape sequence, and that refuses the value.
  if (!decoded) return std::nullopt;
  std::string value = decoded;
  g_free(decoded);
  if (value.empty() || value.size() > kMaxLinkValue || !g_utf8_validate(value.data(), gssize(value.size()), nullptr))
    return std::nullopt;
  for (const gchar* p = value.c_str(); *p; p = g_utf8_next_char(p))
    if (g_unichar_iscntrl(g_utf8_get_char(p))) return std::nullopt;
  return value;
}

bool onlySignInBelow(Navigator& nav) {
  auto screens = nav.screens();
  // The stack must start at the sign-in route and hold only reset screens above it, for example
  // /login alone, or /login then /reset-password.
  if (screens.empty() || nav.routeOf(screens.front()) != "/login") return false;
  for (size_t i = 1; i < screens.size(); ++i)
    if (nav.routeOf(screens[i]) != "/reset-password") return false;
  return true;
}
}  // namespace

std::optional<ResetLink> readResetLink(std::string_view uri) {
  // At least one character must follow the prefix, so the bare prefix is refused too.
  if (uri.size() <= kResetPrefix.size() || uri.substr(0, kResetPrefix.size()) != kResetPrefix) return std::nullopt;
  // No fragment: what the link says is all in its query.
  if (uri.find('#') != std::string_view::npos) return std::nullopt;
  std::string_view query = uri.substr(kResetPrefix.size());
  std::optional<std::string> email, token;
  while (true) {
    const size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const size_t eq = pair.find('=');
    // A pair without '=' refuses the link. This includes the empty pair left by a trailing '&', as
    // in "email=a&".
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = pair.substr(0, eq);
    std::optional<std::string>* slot = key == "email" ? &email : key == "token" ? &token : nullptr;
    // Only the two known keys, each once.
    if (!slot || *slot) return std::nullopt;
    *slot = decodeLinkValue(pair.substr(eq + 1));
    // A value that fails strict decoding, an empty one included, refuses the whole link.
    if (!*slot) return std::nullopt;
    if (amp == std::string_view::npos) break;
    query = query.substr(amp + 1);
  }
  if (!email || !token) return std::nullopt;
  return ResetLink{*email, *token};
}

LinkRoute::LinkRoute(AppFrame& frame) : frame_(frame) {
  navConn_ = frame_.navigator().signalChanged().connect([this] {
    Navigator& nav = frame_.navigator();
    // Nothing happens until a screen other than the splash is on top, which is when the start-up
    // route has been decided.
    if (!waiting_ || !nav.top() || nav.routeOf(nav.top()) == "/") return;
    // Once: the splash has handed over.
    auto link = std::move(*waiting_);
    waiting_.reset();
    // The link is applied from idle so that the current navigation change finishes first. The call
    // is skipped when the captured lifetime token tests false.
    Glib::signal_idle().connect_once([this, link, life = life_.token()] {
      if (life) apply(link);
    });
  });
}

LinkRoute::~LinkRoute() { navConn_.disconnect(); }

void LinkRoute::open(std::string_view uri) {
  auto link = readResetLink(uri);
  if (!link) {
    // Any address that is not a well-formed reset link only shows a refusal.
    frame_.messageBar().display(kLinkRefused);
    return;
  }
  Navigator& nav = frame_.navigator();
  if (!nav.top() || nav.routeOf(nav.top()) == "/") {
    // A later link replaces one that is already waiting.
    waiting_ = std::move(link);
    return;
  }
  apply(*link);
}

void LinkRoute::apply(const ResetLink& link) {
  Navigator& nav = frame_.navigator();
  if (!onlySignInBelow(nav)) {
    // Any other route on the stack, such as /home, refuses the link and asks for a sign-out first.
    frame_.messageBar().display(kLinkNeedsSignOut);
    return;
  }
  // A sign-in under way, or a question open over it, is left as it is.
  auto* login = dynamic_cast<LoginPage*>(nav.screens().front());
  if (frame_.modalCount() > 0 || (login && login->loading())) {
    frame_.messageBar().display(kLinkRefused);
    return;
  }
  auto* reset = dynamic_cast<ResetPasswordPage*>(nav.top());
  // A reset screen is pushed only when the top is not already one. An open reset screen is filled
  // again with the new values.
  if (!reset) {
    (void)nav.pushNamed("/reset-password");
    reset = dynamic_cast<ResetPasswordPage*>(nav.top());
  }
  // reset stays null if the push did not leave a reset screen on top, and then nothing is filled.
  if (reset) reset->fill(link.email, link.token);
}

}  // namespace vm
