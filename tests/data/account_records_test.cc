// Reading signed-in devices, the personnel record and its change proposal.

#include <gtest/gtest.h>

#include "data/models/device_session.h"
#include "data/models/reading.h"
#include "data/models/record_data.h"

namespace vm {
namespace {

// Each case parses one object and checks all four fields. The id is kept in text form whatever its
// JSON type, so the number 17 becomes "17", and a null or missing id becomes "null". A missing or
// null device_name falls back to "Qurilma", current falls back to false, and last_used_at falls
// back to no value.
TEST(DeviceSessionRead, DefaultsAndIdForms) {
  struct Case {
    const char* json;
    std::string id;
    std::string name;
    bool current;
    // std::nullopt expects the field to stay empty, not to hold an empty string.
    std::optional<std::string> lastUsed;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"id":17,"device_name":"iPhone","current":true,"last_used_at":"2026-12-01 10:00"})", "17", "iPhone",
            true, "2026-12-01 10:00"},
           {R"({"id":"web-23"})", "web-23", "Qurilma", false, std::nullopt},
           {R"({"device_name":null,"current":null,"last_used_at":null})", "null", "Qurilma", false, std::nullopt},
           {R"({"id":null})", "null", "Qurilma", false, std::nullopt},
       }) {
    // All cases share one test, so tagging each expectation with its input JSON shows which case
    // failed.
    SCOPED_TRACE(c.json);
    DeviceSession s = DeviceSession::fromJson(Json::parse(c.json));
    EXPECT_EQ(s.id, c.id);
    EXPECT_EQ(s.deviceName, c.name);
    EXPECT_EQ(s.current, c.current);
    EXPECT_EQ(s.lastUsedAt, c.lastUsed);
  }
}

// Wrong types are not coerced for these keys. The integer 1 or the string "true" for current, and
// a number for device_name or last_used_at, each throw ReadError, unlike id, which accepts any
// type.
TEST(DeviceSessionRead, MistypedKeysAreUnreadable) {
  for (const char* json : {R"({"id":1,"current":1})", R"({"id":1,"current":"true"})", R"({"id":1,"device_name":5})",
                           R"({"id":1,"last_used_at":20261201})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(DeviceSession::fromJson(Json::parse(json)), ReadError);
  }
}

// A null record leaves only the record empty. The pending change and the editable fields are still
// read from the same answer.
TEST(RecordRead, NoRecordKeepsThePendingChangeAndFields) {
  RecordData d = RecordData::fromJson(
      Json::parse(R"({"record":null,"pending_change":{"status":"pending","changes":"x"},"editable_fields":["phone"]})"));
  EXPECT_FALSE(d.record);
  ASSERT_TRUE(d.pendingChange);
  EXPECT_EQ(d.editableFields, std::vector<std::string>{"phone"});
  // Anything but an object is no record and no proposal.
  d = RecordData::fromJson(Json::parse(R"({"record":"none","pending_change":[1]})"));
  EXPECT_FALSE(d.record);
  EXPECT_FALSE(d.pendingChange);
  // A missing editable_fields key reads as an empty list rather than an error.
  EXPECT_TRUE(d.editableFields.empty());
}

// Each array element is turned into its text form, so 5 becomes "5" and true becomes "true". A
// bare string is not wrapped into a list; it is refused with ReadError.
TEST(RecordRead, EditableFieldsAreTextFormsOfAnArray) {
  RecordData d = RecordData::fromJson(Json::parse(R"({"editable_fields":["phone",5,true]})"));
  EXPECT_EQ(d.editableFields, (std::vector<std::string>{"phone", "5", "true"}));
  EXPECT_THROW(RecordData::fromJson(Json::parse(R"({"editable_fields":"phone"})")), ReadError);
}

// Named keys fill their own fields, and a null full_name reads as empty text. Of the remaining
// keys, only those holding non-empty strings land in extra, in the order the answer gave them. So
// grade, empty, flag, list, obj and nothing are dropped, and zeta stays ahead of alpha.
TEST(RecordRead, KnownKeysAndTextExtrasInAnswerOrder) {
  PersonnelRecord r = PersonnelRecord::fromJson(Json::parse(R"({
      "id": "12", "zeta": "oxirgi", "full_name": null, "party": "partiyasiz", "grade": 5,
      "empty": "", "flag": true, "list": ["a"], "obj": {"a": 1}, "nothing": null,
      "organization": {"id": 3, "name": "Hokimlik"}, "alpha": "birinchi", "updated_at": "2026-11-28"})"));
  EXPECT_EQ(r.fullName, "");
  ASSERT_TRUE(r.organization);
  EXPECT_EQ(r.organization->name, "Hokimlik");
  EXPECT_EQ(r.updatedAt, "2026-11-28");
  EXPECT_EQ(r.extra, (std::vector<std::pair<std::string, std::string>>{
                         {"zeta", "oxirgi"}, {"party", "partiyasiz"}, {"alpha", "birinchi"}}));
}

// The record's own keys are strict: a number for full_name or birth_date, an array for residence,
// or an organization without an id each throw. Wrapping each object under "record" checks that the
// failure comes out of RecordData::fromJson rather than turning into an absent record.
TEST(RecordRead, StrictKeysMakeTheRecordUnreadable) {
  for (const char* json : {R"({"full_name":5})", R"({"birth_date":19910417})", R"({"residence":["a"]})",
                           R"({"organization":{"name":"no id"}})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(RecordData::fromJson(Json{{"record", Json::parse(json)}}), ReadError);
  }
  // An organisation that is not an object is simply absent.
  EXPECT_FALSE(PersonnelRecord::fromJson(Json::parse(R"({"organization":"Hokimlik"})")).organization);
}

// A missing status defaults to "pending" and missing changes to empty text. The text keys status,
// comment, rejection_reason, created_at and reviewed_at must be strings when present, or reading
// throws ReadError.
TEST(PendingChangeRead, StatusDefaultsAndStrictTexts) {
  PendingChange c = PendingChange::fromJson(Json::parse(R"({"id":"x"})"));
  EXPECT_EQ(c.status, "pending");
  EXPECT_EQ(c.changes, "");
  EXPECT_FALSE(c.rejectionReason);
  c = PendingChange::fromJson(Json::parse(R"({"status":"rejected","rejection_reason":"Hujjat yo'q"})"));
  EXPECT_EQ(c.rejectionReason, "Hujjat yo'q");
  for (const char* json : {R"({"status":1})", R"({"comment":false})", R"({"rejection_reason":{}})",
                           R"({"created_at":1})", R"({"reviewed_at":[]})"}) {
    SCOPED_TRACE(json);
    EXPECT_THROW(PendingChange::fromJson(Json::parse(json)), ReadError);
  }
}

// changesText returns a string as it is, without quotes. Objects print as {key: value} joined by
// ", " with unquoted keys and strings, arrays print as [..], and other scalars print in JSON form.
// Nested values follow the same rules recursively.
TEST(PendingChangeRead, ChangesTextForm) {
  struct Case {
    const char* json;
    const char* text;
  };
  for (const Case& c : std::vector<Case>{
           {R"("{\"phone\": 1}")", "{\"phone\": 1}"},  // a string as it is
           {R"({"phone":"123"})", "{phone: 123}"},
           {R"({"a":1,"b":[true,null,"x"],"c":{"d":2.5}})", "{a: 1, b: [true, null, x], c: {d: 2.5}}"},
           {R"([])", "[]"},
           {R"({})", "{}"},
           {R"(-7)", "-7"},
           {R"(false)", "false"},
       }) {
    EXPECT_EQ(PendingChange::changesText(Json::parse(c.json)), c.text) << c.json;
  }
  // For an object under the changes key, fromJson stores that same text form.
  EXPECT_EQ(PendingChange::fromJson(Json::parse(R"({"changes":{"phone":"123"}})")).changes, "{phone: 123}");
}

}  // namespace
}  // namespace vm
