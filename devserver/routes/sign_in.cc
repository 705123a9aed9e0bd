// Signing in with a password or a OneID code, and the password endpoints.

#include <glib.h>

#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// A missing key, a non-string value or a non-object body all give "". Callers therefore cannot
// tell an absent field from an empty one.
std::string bodyText(const Request& req, const char* key) {
  if (!req.body.is_object()) return "";
  auto it = req.body.find(key);
  return it != req.body.end() && it->is_string() ? it->get<std::string>() : "";
}

// The service's refusal shape: a message and errors per field.
Response invalid(const std::string& field, const std::string& message) {
  // The refusal is keyed by `field`, so the client can show it next to that input.
  return Response::json({{"message", message}, {"errors", {{field, {message}}}}}, 422);
}

// Returns the time 30 days from now in UTC as "YYYY-MM-DD HH:MM:SS". Both GDateTime references and
// the formatted buffer are released before returning.
std::string expiry() {
  GDateTime* now = g_date_time_new_now_utc();
  GDateTime* later = g_date_time_add_days(now, 30);
  gchar* text = g_date_time_format(later, "%Y-%m-%d %H:%M:%S");
  std::string out(text);
  g_free(text);
  g_date_time_unref(later);
  g_date_time_unref(now);
  return out;
}

Response signedIn(DemoState& state, const DemoUser& user, const Request& req) {
  // The token is built from the username and an increasing serial, for example "demo-alice-3".
  // Each sign-in adds a new entry, and earlier tokens stay in the map.
  std::string token = "demo-" + user.username + "-" + std::to_string(++state.tokenSerial);
  state.tokens[token] = user.id;
  return Response::json({{"token", token}, {"expires_at", expiry()}, {"user", userJson(user, req.origin)}});
}

// Length is counted in UTF-8 characters, not bytes. It is checked before the two entries are
// compared, so a short pair that also differs is refused for its length.
std::optional<Response> checkNewPassword(const std::string& password, const std::string& confirmation) {
  if (g_utf8_strlen(password.c_str(), -1) < 8) return invalid("password", "Parol kamida 8 belgidan iborat bo'lishi kerak.");
  if (password != confirmation) return invalid("password", "Parol tasdig'i mos kelmadi.");
  return std::nullopt;
}

}  // namespace

void addSignInRoutes(Router& router, DemoState& state) {
  const std::string api = kApi;

  router.post(api + "/auth/login", [&state](const Request& req) {
    std::string login = bodyText(req, "login"), password = bodyText(req, "password");
    if (login.empty()) return invalid("login", "Login yoki email kiritilishi shart.");
    if (password.empty()) return invalid("password", "Parol kiritilishi shart.");
    DemoUser* user = findUser(state.users, login);
    // An unknown login and a wrong password give the same message on the same field.
    if (!user || user->password != password) return invalid("login", "Login yoki parol noto'g'ri.");
    return signedIn(state, *user, req);
  });

  router.post(api + "/auth/oneid", [&state](const Request& req) {
    // The code must equal the demo code exactly; no trimming is done.
    if (bodyText(req, "code") != kOneIdDemoCode) return invalid("code", "OneID kodi noto'g'ri yoki eskirgan.");
    auto demo = state.users.find(kDemoUserId);
    // The demo account may have been deleted meanwhile.
    if (demo == state.users.end()) return invalid("code", "OneID kodi noto'g'ri yoki eskirgan.");
    return signedIn(state, demo->second, req);
  });

  // Takes a demo account's login name or e-mail; the "mail" is the reset link in the log.
  router.post(api + "/auth/forgot-password", [&state](const Request& req) {
    // Only this route trims its input; reset-password looks the email up untrimmed.
    const DemoUser* user = findUser(state.users, trimmed(bodyText(req, "email")));
    if (!user) return invalid("email", "Bunday login yoki email bilan hisob topilmadi.");
    // Percent-escapes every reserved character except '@' so the address can go into the query of
    // the logged link. The GLib string is freed after logging.
    gchar* email = g_uri_escape_string(user->email.c_str(), "@", FALSE);
    state.log(std::string("Tiklash havolasi (") + user->username + "): velmora:reset-password?email=" + email +
              "&token=" + kResetDemoCode);
    g_free(email);
    return Response::json({{"message", "Tiklash havolasi yuborildi."}});
  });

  router.post(api + "/auth/reset-password", [&state](const Request& req) {
    // An unknown account and a wrong token give the same refusal on the token field.
    DemoUser* user = findUser(state.users, bodyText(req, "email"));
    if (!user || bodyText(req, "token") != kResetDemoCode)
      return invalid("token", "Tiklash kodi noto'g'ri yoki muddati o'tgan.");
    if (auto refusal = checkNewPassword(bodyText(req, "password"), bodyText(req, "password_confirmation")))
      return *refusal;
    // A successful reset also clears the flag that would force a password change.
    user->password = bodyText(req, "password");
    user->passwordChangeRequired = false;
    return Response::json({{"message", "Parol tiklandi."}});
  });

  router.put(api + "/auth/password", signedInOnly(state, [&state](const Request& req, int64_t id) {
               // The id comes from signedInOnly. at() throws if that id has no user record.
               DemoUser& user = state.users.at(id);
               if (bodyText(req, "current_password") != user.password)
                 return invalid("current_password", "Joriy parol noto'g'ri.");
               if (auto refusal = checkNewPassword(bodyText(req, "password"), bodyText(req, "password_confirmation")))
                 return *refusal;
               user.password = bodyText(req, "password");
               user.passwordChangeRequired = false;
               return Response::json({{"message", "Parol o'zgartirildi."}, {"user", userJson(user, req.origin)}});
             }));
}

}  // namespace devserver
