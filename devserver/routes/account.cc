// Push registration, the signed-in devices and account deletion.

#include <glib.h>

#include "demo_calendar.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {
// The device making the request: named as the client names itself at sign-in.
constexpr const char* kCurrentId = "joriy";
// Listed as the current entry at the top of every session list, under kCurrentId, which the delete
// route refuses to remove.
constexpr const char* kCurrentName = "Velmora mobil";

// Device ids may be strings or other JSON values. Non-strings compare by their JSON text, so a
// numeric id 7 matches the path segment "7".
std::string idText(const Json& id) { return id.is_string() ? id.get<std::string>() : id.dump(); }
}  // namespace

// Every handler keeps a reference to state or its account, so state must outlive the router.
void addAccountRoutes(Router& router, DemoState& state) {
  const std::string api = kApi;
  AccountState& account = state.account;

  router.post(api + "/devices", signedInOnly(state, [&account](const Request& req, int64_t id) {
                // find runs only on an object body; for any other body the check below fails on
                // is_object before the iterator is used.
                auto token = req.body.is_object() ? req.body.find("token") : req.body.end();
                // A missing, non-string or empty token gets 422 in the validation shape: a message
                // plus a list of errors for each field.
                if (!req.body.is_object() || token == req.body.end() || !token->is_string() ||
                    token->get<std::string>().empty())
                  return Response::json({{"message", "Qurilma tokeni kiritilmagan."},
                                         {"errors", {{"token", {"Qurilma tokeni kiritilmagan."}}}}},
                                        422);
                // One token per user; registering again replaces the earlier one.
                account.pushTokens[id] = token->get<std::string>();
                return Response::json({{"message", "Qurilma ro'yxatdan o'tkazildi."}});
              }));

  router.del(api + "/devices", signedInOnly(state, [&account](const Request&, int64_t id) {
               // Erasing a token that is not there does nothing, so the reply is 200 either way.
               account.pushTokens.erase(id);
               return Response::json({{"message", "Qurilma o'chirildi."}});
             }));

  router.get(api + "/auth/sessions", signedInOnly(state, [&account](const Request&, int64_t id) {
               Json sessions = Json::array();
               sessions.push_back({{"id", kCurrentId}, {"device_name", kCurrentName}, {"current", true},
                                   {"last_used_at", nowStamp()}});
               // Other devices follow in stored order, each with its stored last-use time.
               for (const auto& d : account.otherDevices[id])
                 sessions.push_back(
                     {{"id", d.id}, {"device_name", d.name}, {"current", false}, {"last_used_at", d.lastUsedAt}});
               return Response::json({{"sessions", sessions}});
             }));

  router.del(api + "/auth/sessions/{id}", signedInOnly(state, [&account](const Request& req, int64_t id) {
               const std::string& wanted = req.param("id");
               if (wanted == kCurrentId)
                 return Response::error(422, "Joriy qurilmadan chiqish uchun profildagi \"Chiqish\" tugmasidan foydalaning.");
               auto& devices = account.otherDevices[id];
               for (auto it = devices.begin(); it != devices.end(); ++it) {
                 // Only the first device with a matching id is removed; if nothing matches, the
                 // reply is 404.
                 if (idText(it->id) == wanted) {
                   devices.erase(it);
                   return Response::json({{"message", "Qurilmadan chiqarildi."}});
                 }
               }
               return Response::error(404, "Qurilma topilmadi.");
             }));

  // The account and everything signed in with it go; it cannot sign in again until the demo restarts.
  router.del(api + "/auth/account", signedInOnly(state, [&state](const Request&, int64_t id) {
               // Removes every bearer token mapped to the user, so no earlier sign-in keeps
               // working. Assigning erase's result moves the loop to the next entry without using
               // an erased iterator.
               for (auto it = state.tokens.begin(); it != state.tokens.end();)
                 it = it->second == id ? state.tokens.erase(it) : std::next(it);
               state.users.erase(id);
               state.account.otherDevices.erase(id);
               state.account.pushTokens.erase(id);
               state.account.records.erase(id);
               return Response::json({{"message", "Akkaunt o'chirildi."}});
             }));
}

}  // namespace devserver
