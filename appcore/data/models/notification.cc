#include "data/models/notification.h"

#include "data/models/reading.h"

#include <cmath>
#include <cstdint>

namespace vm {

namespace {
// A whole number in its decimal form (42.0 too), anything else as its text form.
std::string idText(const Json& v) {
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (std::trunc(d) == d && std::fabs(d) < 9.2e18) return std::to_string(static_cast<int64_t>(d));
  }
  return textForm(v);
}
}  // namespace

AppNotification AppNotification::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "notification");
  AppNotification n;
  // Ids come as numbers or as texts; either way the path takes their text form.
  if (const Json* id = read::field(root, "id")) n.id = idText(*id);
  n.type = read::text(root, "type");
  n.title = read::text(root, "title", "");
  n.body = read::text(root, "body", "");
  n.readAt = read::text(root, "read_at");
  n.createdAt = read::text(root, "created_at");
  return n;
}

NotificationFeed NotificationFeed::fromJson(const Json& json) {
  return NotificationFeed{_list(read::asObject(json, "feed"), "data", AppNotification::fromJson)};
}

}  // namespace vm
