/*
 * Reads the personnel record answer: RecordData takes the optional record and pending change
 * objects, plus the editable field names. PersonnelRecord reads its known keys through the strict
 * readers and gathers every other non-empty text key into extra, using kRecordKeys to tell the two
 * apart. PendingChange flattens whatever the service sent under changes into one line through the
 * recursive changesText.
 */
#include "data/models/record_data.h"

#include <array>
#include <string_view>

#include "data/models/reading.h"

namespace vm {

namespace {
// Every key read into a named member must be listed here, or its text would also land in extra; id
// is listed though it is not kept.
constexpr std::array<std::string_view, 8> kRecordKeys = {"id",           "full_name",    "birth_date", "current_position",
                                                         "position_since", "organization", "residence",  "updated_at"};

bool isRecordKey(const std::string& key) {
  for (auto k : kRecordKeys)
    if (k == key) return true;
  return false;
}
}  // namespace

PersonnelRecord PersonnelRecord::fromJson(const Json& json) {
  const Json& obj = read::asObject(json, "record");
  (void)_toInt(obj, "id");
  PersonnelRecord r;
  // A missing or null name becomes empty text rather than an error.
  r.fullName = read::text(obj, "full_name", "");
  r.birthDate = read::text(obj, "birth_date");
  r.currentPosition = read::text(obj, "current_position");
  r.positionSince = read::text(obj, "position_since");
  // An organization that is not an object is ignored rather than rejected.
  if (const Json* org = _object(obj, "organization")) r.organization = OrgRef::fromJson(*org);
  r.residence = read::text(obj, "residence");
  r.updatedAt = read::text(obj, "updated_at");
  // Non-text values such as numbers or nested objects are skipped, and so are empty texts.
  for (const auto& [key, value] : obj.items()) {
    if (isRecordKey(key) || !value.is_string()) continue;
    const auto& text = value.get_ref<const std::string&>();
    if (!text.empty()) r.extra.emplace_back(key, text);
  }
  return r;
}

// Recurses through nested values, so {"phone": "123", "tags": ["a", 1]} becomes {phone: 123, tags:
// [a, 1]}, with texts losing their quotes.
std::string PendingChange::changesText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return value.get<std::string>();
    case Json::value_t::object: {
      std::string out = "{";
      bool first = true;
      for (const auto& [key, item] : value.items()) {
        if (!first) out += ", ";
        first = false;
        out += key + ": " + changesText(item);
      }
      return out + "}";
    }
    case Json::value_t::array: {
      std::string out = "[";
      for (size_t i = 0; i < value.size(); ++i) {
        if (i) out += ", ";
        out += changesText(value[i]);
      }
      return out + "]";
    }
    // Numbers, booleans and null use the library's compact dump, for example true or 3.5.
    default: return value.dump();
  }
}

PendingChange PendingChange::fromJson(const Json& json) {
  const Json& obj = read::asObject(json, "pending_change");
  (void)_toInt(obj, "id");
  PendingChange c;
  // A missing status reads as "pending", the same as the member's default.
  c.status = read::text(obj, "status", "pending");
  const Json* changes = read::field(obj, "changes");
  // Absent or null changes become empty text.
  c.changes = changes ? changesText(*changes) : "";
  (void)read::text(obj, "comment");
  c.rejectionReason = read::text(obj, "rejection_reason");
  (void)read::text(obj, "created_at");
  (void)read::text(obj, "reviewed_at");
  return c;
}

RecordData RecordData::fromJson(const Json& json) {
  const Json& obj = read::asObject(json, "answer");
  RecordData d;
  if (const Json* record = _object(obj, "record")) d.record = PersonnelRecord::fromJson(*record);
  if (const Json* change = _object(obj, "pending_change")) d.pendingChange = PendingChange::fromJson(*change);
  // Each element is kept whatever its type, as textForm gives it; a value that is not an array
  // throws ReadError.
  if (const Json* fields = read::array(obj, "editable_fields"))
    for (const auto& f : *fields) d.editableFields.push_back(textForm(f));
  return d;
}

}  // namespace vm
