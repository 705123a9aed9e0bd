/*
 * Builds the service paths that embed an id. Numeric ids go through path(), which joins the
 * collection, "/", the decimal id and an optional action. Text ids from the service go through
 * segment(), which percent-escapes them before they are joined.
 */
#include "data/api/endpoints.h"

#include <glib.h>

namespace vm {

namespace {
std::string path(const char* collection, int64_t id, const char* action = "") {
  // For example path("/contests", 42, "/apply") gives "/contests/42/apply". The action brings its
  // own leading slash, and the default empty action gives just "/sessions/42".
  return std::string(collection) + "/" + std::to_string(id) + action;
}
}  // namespace

std::string Api::contestApply(int64_t id) { return path("/contests", id, "/apply"); }
std::string Api::contestStart(int64_t id) { return path("/contests", id, "/start"); }
std::string Api::session(int64_t id) { return path("/sessions", id); }
std::string Api::sessionAnswer(int64_t id) { return path("/sessions", id, "/answer"); }
std::string Api::sessionFinish(int64_t id) { return path("/sessions", id, "/finish"); }
std::string Api::result(int64_t id) { return path("/results", id); }
std::string Api::resultObjection(int64_t id) { return path("/results", id, "/objection"); }
std::string Api::resultAiAnalyze(int64_t id) { return path("/results", id, "/ai-analyze"); }
std::string Api::certificateDownload(int64_t id) { return path("/certificates", id, "/download"); }
std::string Api::notificationRead(int64_t id) { return path("/notifications", id, "/read"); }
std::string Api::authSession(int64_t id) { return path("/auth/sessions", id); }
std::string Api::districts(int64_t regionId) { return path("/regions", regionId, "/districts"); }
std::string Api::quarters(int64_t districtId) { return path("/districts", districtId, "/quarters"); }

namespace {
// An id from the service stays one path segment, whatever it holds.
std::string segment(std::string_view id) {
  // With no reserved characters allowed and UTF-8 not allowed, GLib escapes every byte except
  // unreserved ASCII, so "a/b" becomes "a%2Fb". The copy into std::string supplies the terminating
  // NUL that a string_view does not guarantee.
  gchar* escaped = g_uri_escape_string(std::string(id).c_str(), nullptr, FALSE);
  std::string out = escaped;
  g_free(escaped);
  return out;
}
}  // namespace

std::string Api::notificationRead(std::string_view id) { return "/notifications/" + segment(id) + "/read"; }
std::string Api::authSession(const std::string& id) { return std::string(authSessions) + "/" + segment(id); }

}  // namespace vm
