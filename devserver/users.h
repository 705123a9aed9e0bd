#pragma once
// The demo accounts: who can sign in, with what, and how they are shown.

#include <cstdint>
#include <map>
#include <string>

#include "router.h"

namespace devserver {

struct DemoUser {
  int64_t id;
  std::string username;
  std::string email;
  std::string password;
  std::string name;
  std::string phone;
  std::string position;
  int64_t organizationId;
  std::string organization;
  std::string profileStatus;
  bool passwordChangeRequired;
  bool faceRegistered;
  int64_t unreadNotifications;
  std::string profileRejectionReason = {};  // empty: none
};

// Demo sign-in secrets, listed in the README.
constexpr const char* kOneIdDemoCode = "246810";
constexpr const char* kResetDemoCode = "VM-RESET-2026";

std::map<int64_t, DemoUser> seedUsers();

// The user record as the service sends it; the avatar is served at `origin`.
Json userJson(const DemoUser& user, const std::string& origin);

// The account whose username or e-mail is `login` (e-mail letter case ignored).
DemoUser* findUser(std::map<int64_t, DemoUser>& users, const std::string& login);

}  // namespace devserver
