/*
 * Reads one signed-in device, keeping its id in text form whatever its JSON type.
 */
#include "data/models/device_session.h"

#include "data/models/reading.h"

namespace vm {

DeviceSession DeviceSession::fromJson(const Json& json) {
  const Json& obj = read::asObject(json, "session");
  DeviceSession s;
  const Json* id = read::field(obj, "id");
  // With no "id" key, the id becomes the text "null".
  s.id = id ? textForm(*id) : "null";
  s.deviceName = read::text(obj, "device_name", "Qurilma");
  s.current = read::boolean(obj, "current", false);
  s.lastUsedAt = read::text(obj, "last_used_at");
  return s;
}

}  // namespace vm
