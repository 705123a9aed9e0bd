// Reading the signed-in user: strict keys, lenient extras, and the profile
// status the record carries.

#include "data/models/auth_user.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "data/models/profile_status.h"
#include "data/models/reading.h"

namespace vm {
namespace {

// A complete user record; userWith derives each variant from it.
const Json kFullUser = Json::parse(R"({
  "id": 1, "name": "Dilnoza Karimova", "username": "dilnoza.karimova",
  "email": "dilnoza.karimova@velmora.uz", "phone": "+998 90 123 45 67", "position": "Bosh mutaxassis",
  "organization": {"id": 3, "name": "Toshkent shahar hokimligi"},
  "profile_status": "pending", "profile_rejection_reason": null,
  "password_change_required": true, "read_only": false, "two_factor_enabled": true,
  "face_id": {"registered": true, "registered_at": "2026-09-14 09:12"},
  "avatar_url": "https://velmora.uz/a.png", "unread_notifications": 3
})");

// kFullUser with `key` set to `json`, or removed for "absent".
Json userWith(const char* key, const char* json) {
  // Works on a copy, so kFullUser stays unchanged for the other tests.
  Json u = kFullUser;
  // "absent" removes the key. Any other text is parsed as JSON, so "null" gives an explicit JSON
  // null, which is a different case.
  if (std::string(json) == "absent")
    u.erase(key);
  else
    u[key] = Json::parse(json);
  return u;
}

// Every field the model keeps, read from the full record, including the nested organization and
// face_id objects.
TEST(AuthUser, ReadsEveryField) {
  AuthUser u = AuthUser::fromJson(kFullUser);
  EXPECT_EQ(u.name, "Dilnoza Karimova");
  EXPECT_EQ(u.email, "dilnoza.karimova@velmora.uz");
  EXPECT_EQ(u.phone, "+998 90 123 45 67");
  EXPECT_EQ(u.position, "Bosh mutaxassis");
  ASSERT_TRUE(u.organization);
  EXPECT_EQ(u.organization->name, "Toshkent shahar hokimligi");
  EXPECT_EQ(u.profileStatus, ProfileStatus::pending);
  EXPECT_TRUE(u.passwordChangeRequired);
  EXPECT_TRUE(u.faceId.registered);
  EXPECT_EQ(u.faceId.registeredAt, "2026-09-14 09:12");
  EXPECT_EQ(u.avatarUrl, "https://velmora.uz/a.png");
  EXPECT_EQ(u.unreadNotifications, 3);
}

// A record with only an id reads without error, and every other field takes its default: empty
// text, std::nullopt, false, draft or 0.
TEST(AuthUser, OnlyTheIdIsNeeded) {
  AuthUser u = AuthUser::fromJson(Json{{"id", 5}});
  EXPECT_EQ(u.name, "");
  EXPECT_EQ(u.email, "");
  EXPECT_EQ(u.phone, std::nullopt);
  EXPECT_EQ(u.position, std::nullopt);
  EXPECT_FALSE(u.organization);
  EXPECT_EQ(u.profileStatus, ProfileStatus::draft);
  EXPECT_FALSE(u.passwordChangeRequired);
  EXPECT_FALSE(u.faceId.registered);
  EXPECT_EQ(u.faceId.registeredAt, std::nullopt);
  EXPECT_EQ(u.avatarUrl, std::nullopt);
  EXPECT_EQ(u.unreadNotifications, 0);
}

struct RefusedCase {
  const char* name;
  const char* key;
  const char* json;
};

class AuthUserRefused : public ::testing::TestWithParam<RefusedCase> {};

// Unread keys are checked as strictly as kept ones.
TEST_P(AuthUserRefused, IsAReadError) {
  EXPECT_THROW(AuthUser::fromJson(userWith(GetParam().key, GetParam().json)), ReadError);
}

// Mixes keys the model keeps with ones it only checks, such as username and read_only. An
// organization object without an id, or with a number as its name, is refused.
INSTANTIATE_TEST_SUITE_P(
    AuthUser, AuthUserRefused,
    ::testing::Values(RefusedCase{"IdMissing", "id", "absent"}, RefusedCase{"IdNull", "id", "null"},
                      RefusedCase{"IdText", "id", R"("1")"}, RefusedCase{"UsernameNumber", "username", "7"},
                      RefusedCase{"RejectionReasonObject", "profile_rejection_reason", "{}"},
                      RefusedCase{"ReadOnlyText", "read_only", R"("false")"},
                      RefusedCase{"TwoFactorNumber", "two_factor_enabled", "1"},
                      RefusedCase{"NameNumber", "name", "1"}, RefusedCase{"EmailArray", "email", "[]"},
                      RefusedCase{"PhoneNumber", "phone", "998901234567"},
                      RefusedCase{"PositionBoolean", "position", "true"},
                      RefusedCase{"ProfileStatusNumber", "profile_status", "2"},
                      RefusedCase{"PasswordChangeText", "password_change_required", R"("true")"},
                      RefusedCase{"FaceIdText", "face_id", R"("yes")"},
                      RefusedCase{"FaceIdRegisteredNumber", "face_id", R"({"registered":1})"},
                      RefusedCase{"FaceIdRegisteredAtNumber", "face_id", R"({"registered_at":20260914})"},
                      RefusedCase{"OrganizationWithoutId", "organization", R"({"name":"X"})"},
                      RefusedCase{"OrganizationNameNumber", "organization", R"({"id":3,"name":3})"},
                      RefusedCase{"AvatarObject", "avatar_url", "{}"}),
    [](const auto& info) { return std::string(info.param.name); });

// The top-level value must be an object; an array, null or a string fails.
TEST(AuthUser, WholeValueMustBeAnObject) {
  for (const char* json : {"[]", "null", R"("user")"})
    EXPECT_THROW(AuthUser::fromJson(Json::parse(json)), ReadError) << json;
}

// The id check accepts any JSON number, so 1.5 is not refused.
TEST(AuthUser, IdMayBeAFraction) { EXPECT_NO_THROW(AuthUser::fromJson(userWith("id", "1.5"))); }

// Any organization value other than an object, including null or a missing key, reads as no
// organization rather than an error.
TEST(AuthUser, OrganizationOtherThanAnObjectIsAbsent) {
  for (const char* json : {R"("Toshkent shahar hokimligi")", "3", "[]", "null", "absent"}) {
    SCOPED_TRACE(json);
    EXPECT_FALSE(AuthUser::fromJson(userWith("organization", json)).organization);
  }
  // Its id is required but not kept; the name defaults to empty.
  auto org = AuthUser::fromJson(userWith("organization", R"({"id":3})")).organization;
  ASSERT_TRUE(org);
  EXPECT_EQ(org->name, "");
}

// face_id given as null, missing or an empty object all mean not registered with no timestamp.
// FaceId::fromJson applies the same rule directly, but an array is refused.
TEST(AuthUser, FaceIdNullOrAbsentIsNotRegistered) {
  for (const char* json : {"null", "absent", "{}"}) {
    SCOPED_TRACE(json);
    FaceId f = AuthUser::fromJson(userWith("face_id", json)).faceId;
    EXPECT_FALSE(f.registered);
    EXPECT_EQ(f.registeredAt, std::nullopt);
  }
  EXPECT_FALSE(FaceId::fromJson(nullptr).registered);
  EXPECT_THROW(FaceId::fromJson(Json::array()), ReadError);
}

// Explicit nulls take the same defaults as missing keys.
TEST(AuthUser, NullsTakeTheirDefaults) {
  AuthUser u = AuthUser::fromJson(Json::parse(R"({"id":1,"name":null,"email":null,"phone":null,
      "password_change_required":null,"profile_status":null,"unread_notifications":null})"));
  EXPECT_EQ(u.name, "");
  EXPECT_EQ(u.email, "");
  EXPECT_EQ(u.phone, std::nullopt);
  EXPECT_FALSE(u.passwordChangeRequired);
  EXPECT_EQ(u.profileStatus, ProfileStatus::draft);
  EXPECT_EQ(u.unreadNotifications, 0);
}

// unread_notifications never causes an error. A numeric string is parsed, a JSON fraction is cut
// toward zero (4.8 gives 4), and anything else, including the string "2.5", true or an object,
// gives 0.
TEST(AuthUser, UnreadNotificationsIsLenient) {
  struct Case {
    const char* json;
    int64_t expected;
  };
  for (Case c : {Case{R"("5")", 5}, Case{"4.8", 4}, Case{R"("many")", 0}, Case{R"("2.5")", 0}, Case{"true", 0},
                 Case{"{}", 0}}) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(AuthUser::fromJson(userWith("unread_notifications", c.json)).unreadNotifications, c.expected);
  }
}

// ---- profile status --------------------------------------------------------

struct StatusCase {
  // std::nullopt stands for a record that has no status at all.
  std::optional<std::string> text;
  ProfileStatus expected;
};

std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.text.value_or("<none>"); }

class ProfileStatusFrom : public ::testing::TestWithParam<StatusCase> {};

// Only the four exact lowercase names are recognised. Other case, a leading space, an empty
// string, an unknown name or no text at all all give draft.
TEST_P(ProfileStatusFrom, NamesMatchExactly) {
  EXPECT_EQ(profileStatusFrom(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(ProfileStatus, ProfileStatusFrom,
                         ::testing::Values(StatusCase{"draft", ProfileStatus::draft},
                                           StatusCase{"pending", ProfileStatus::pending},
                                           StatusCase{"approved", ProfileStatus::approved},
                                           StatusCase{"rejected", ProfileStatus::rejected},
                                           StatusCase{"APPROVED", ProfileStatus::draft},
                                           StatusCase{"Rejected", ProfileStatus::draft},
                                           StatusCase{" approved", ProfileStatus::draft},
                                           StatusCase{"", ProfileStatus::draft},
                                           StatusCase{"archived", ProfileStatus::draft},
                                           StatusCase{std::nullopt, ProfileStatus::draft}));

// The user record applies the same exact matching, so "APPROVED" reads as draft.
TEST(ProfileStatus, ReadFromTheUserRecord) {
  EXPECT_EQ(AuthUser::fromJson(userWith("profile_status", R"("APPROVED")")).profileStatus, ProfileStatus::draft);
  EXPECT_EQ(AuthUser::fromJson(userWith("profile_status", R"("approved")")).profileStatus,
            ProfileStatus::approved);
}

// Each status's name must parse back to that status, and no two statuses may share a label, an
// icon or a colour. Three concrete values are pinned as well.
TEST(ProfileStatus, EachValueHasItsOwnLook) {
  const ProfileStatus all[] = {ProfileStatus::draft, ProfileStatus::pending, ProfileStatus::approved,
                               ProfileStatus::rejected};
  for (ProfileStatus s : all) {
    EXPECT_EQ(profileStatusFrom(std::string(profileStatusName(s))), s);
    for (ProfileStatus other : all) {
      if (other == s) continue;
      EXPECT_NE(profileStatusLabel(s), profileStatusLabel(other));
      EXPECT_NE(profileStatusIcon(s), profileStatusIcon(other));
      EXPECT_NE(profileStatusColor(s), profileStatusColor(other));
    }
  }
  EXPECT_EQ(profileStatusLabel(ProfileStatus::approved), "Tasdiqlangan");
  EXPECT_EQ(profileStatusColor(ProfileStatus::rejected), 0xFFDC2626u);
  EXPECT_EQ(profileStatusIcon(ProfileStatus::pending), "hourglass_top");
}

}  // namespace
}  // namespace vm
