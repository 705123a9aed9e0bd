/*
 * Builds the signed-in user from the service's JSON, with AuthUser::fromJson handing the
 * organisation and face-registration parts to their own readers. Optional parts that are missing
 * leave the struct defaults in place.
 */
#include "data/models/auth_user.h"

#include "data/models/reading.h"

namespace vm {

OrgRef OrgRef::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "organization");
  (void)read::requiredInteger(root, "id");
  // The id must be present even though it is dropped; the name falls back to empty text.
  return OrgRef{read::text(root, "name", "")};
}

FaceId FaceId::fromJson(const Json* json) {
  FaceId f;
  if (!json) return f;
  const Json& root = read::asObject(*json, "face_id");
  f.registered = read::boolean(root, "registered", false);
  f.registeredAt = read::text(root, "registered_at");
  return f;
}

AuthUser AuthUser::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "user");
  // Checked so a malformed record is refused, though nothing of them is kept.
  (void)read::requiredInteger(root, "id");
  (void)read::text(root, "username");
  (void)read::text(root, "profile_rejection_reason");
  (void)read::boolean(root, "read_only");
  (void)read::boolean(root, "two_factor_enabled");

  AuthUser u;
  u.name = read::text(root, "name", "");
  u.email = read::text(root, "email", "");
  u.phone = read::text(root, "phone");
  u.position = read::text(root, "position");
  // organization stays unset when there is no "organization" object.
  if (const Json* org = _object(root, "organization")) u.organization = OrgRef::fromJson(*org);
  // Missing or unknown status text gives draft, through profileStatusFrom's exact match.
  u.profileStatus = profileStatusFrom(read::text(root, "profile_status"));
  u.passwordChangeRequired = read::boolean(root, "password_change_required", false);
  u.faceId = FaceId::fromJson(read::object(root, "face_id"));
  u.avatarUrl = read::text(root, "avatar_url");
  // A missing count becomes 0.
  u.unreadNotifications = _toInt(root, "unread_notifications").value_or(0);
  return u;
}

}  // namespace vm
