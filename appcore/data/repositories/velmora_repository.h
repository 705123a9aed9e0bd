#pragma once
// What screens hold: one operation per service endpoint.

#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/auth_user.h"
#include "data/models/notification.h"
#include "data/models/support_message.h"

namespace vm {

class VelmoraRepository {
 public:
  virtual ~VelmoraRepository() = default;

  virtual Task<AppConfigData> appConfig() = 0;

  // The signed-in user.
  virtual Task<AuthUser> me() = 0;
  // Signs out. The stored token is gone afterwards even when the request fails;
  // the failure still reaches the caller.
  virtual Task<void> logout() = 0;

  // Sign-in: the token is stored before the user is read.
  virtual Task<AuthUser> login(std::string login, std::string password) = 0;
  virtual Task<AuthUser> loginOneId(std::string code) = 0;
  virtual Task<void> forgotPassword(std::string email) = 0;
  virtual Task<void> resetPassword(std::string token, std::string email, std::string password,
                                   std::string confirmation) = 0;
  virtual Task<AuthUser> changePassword(std::string current, std::string password, std::string confirmation) = 0;

  // Messages: notifications, support chat, AI assistant.
  virtual Task<NotificationFeed> notifications() = 0;
  virtual Task<void> markNotificationRead(std::string id) = 0;
  virtual Task<void> markAllNotificationsRead() = 0;
  // The conversation, oldest first.
  virtual Task<std::vector<SupportMessage>> supportMessages() = 0;
  // The message as the service stored it.
  virtual Task<SupportMessage> sendSupportMessage(std::string body) = 0;
  // The assistant's reply, or the service's "error" text in its place.
  virtual Task<std::string> aiChat(std::string message) = 0;
};

}  // namespace vm
