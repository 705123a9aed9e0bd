#include "users.h"

#include <glib.h>

#include "routes/routes.h"

namespace devserver {

std::map<int64_t, DemoUser> seedUsers() {
  std::map<int64_t, DemoUser> users;
  users[1] = {1, "dilnoza.karimova", "dilnoza.karimova@velmora.uz", "Velmora2026", "Dilnoza Karimova",
              "+998 90 123 45 67", "Bosh mutaxassis", 3, "Toshkent shahar hokimligi", "approved", false, true, 3};
  // Signs in with a temporary password: the client must make them change it.
  users[2] = {2, "jasur.toshmatov", "jasur.toshmatov@velmora.uz", "Vaqtincha1", "Jasur Toshmatov",
              "+998 93 765 43 21", "Yetakchi mutaxassis", 3, "Toshkent shahar hokimligi", "pending", true, false, 0};
  // A profile sent back by the reviewers, a face to register before check-in, and a
  // refused change proposal to their personnel record.
  users[3] = {3, "malika.yusupova", "malika.yusupova@velmora.uz", "Malika2026", "Malika Yusupova",
              "+998 91 234 56 78", "Kadrlar bo'limi mutaxassisi", 3, "Toshkent shahar hokimligi", "rejected",
              false, false, 1,
              "Diplom nusxasi o'qilmaydi: iltimos, aniqroq skanerlangan faylni yuklang."};
  // New in the organisation: the personnel department has no record of them yet.
  users[4] = {4, "bekzod.rahimov", "bekzod.rahimov@velmora.uz", "Bekzod2026", "Bekzod Rahimov", "", "", 5,
              "Samarqand viloyat hokimligi", "draft", false, false, 0};
  return users;
}

Json userJson(const DemoUser& u, const std::string& origin) {
  Json faceId = u.faceRegistered ? Json{{"registered", true}, {"registered_at", "2026-09-14 09:12"}}
                                 : Json{{"registered", false}, {"registered_at", nullptr}};
  return Json{
      {"id", u.id},
      {"name", u.name},
      {"username", u.username},
      {"email", u.email},
      {"phone", u.phone.empty() ? Json(nullptr) : Json(u.phone)},
      {"position", u.position.empty() ? Json(nullptr) : Json(u.position)},
      {"organization", {{"id", u.organizationId}, {"name", u.organization}}},
      {"profile_status", u.profileStatus},
      {"profile_rejection_reason",
       u.profileRejectionReason.empty() ? Json(nullptr) : Json(u.profileRejectionReason)},
      {"password_change_required", u.passwordChangeRequired},
      {"read_only", false},
      {"two_factor_enabled", false},
      {"face_id", faceId},
      {"avatar_url", origin + kApi + kAvatarPath},
      {"unread_notifications", u.unreadNotifications},
  };
}

DemoUser* findUser(std::map<int64_t, DemoUser>& users, const std::string& login) {
  for (auto& [id, u] : users) {
    if (u.username == login || g_ascii_strcasecmp(u.email.c_str(), login.c_str()) == 0) return &u;
  }
  return nullptr;
}

}  // namespace devserver
