#pragma once
// Links from outside the program ("velmora:" addresses from a mail, the
// desktop or the command line). Only the password reset may be opened, and
// only over the sign-in screen: a link never reaches a signed-in screen.

#include <gtkmm.h>

#include <optional>
#include <string>
#include <string_view>

#include "async/lifetime.h"

namespace vm {

class AppFrame;

struct ResetLink {
  std::string email;
  std::string token;
  bool operator==(const ResetLink&) const = default;
};

// "velmora:reset-password?email=...&token=...", both keys once, percent-decoded,
// nothing else; nothing for any other address.
std::optional<ResetLink> readResetLink(std::string_view uri);

inline constexpr const char* kLinkRefused = "Havola ochilmadi";
inline constexpr const char* kLinkNeedsSignOut = "Havolani ochish uchun avval hisobdan chiqing";

class LinkRoute {
 public:
  explicit LinkRoute(AppFrame& frame);
  ~LinkRoute();
  LinkRoute(const LinkRoute&) = delete;
  LinkRoute& operator=(const LinkRoute&) = delete;

  void open(std::string_view uri);

 private:
  void apply(const ResetLink& link);

  AppFrame& frame_;
  // A link that came while the splash still decides where the program starts.
  std::optional<ResetLink> waiting_;
  sigc::connection navConn_;
  LifetimeOwner life_;
};

}  // namespace vm
