#pragma once
// Service paths, relative to the API base. Ids are written in decimal.

#include <cstdint>
#include <string>
#include <string_view>

namespace vm {

struct Api {
  Api() = delete;

  static constexpr const char* appConfig = "/app/config";
  static constexpr const char* authMe = "/auth/me";
  static constexpr const char* authLogout = "/auth/logout";
  static constexpr const char* authLogin = "/auth/login";
  static constexpr const char* authOneId = "/auth/oneid";
  static constexpr const char* authForgotPassword = "/auth/forgot-password";
  static constexpr const char* authResetPassword = "/auth/reset-password";
  static constexpr const char* authPassword = "/auth/password";

  // Contests.
  static constexpr const char* contests = "/contests";
  // Results and certificates.
  static constexpr const char* results = "/results";
  static constexpr const char* certificates = "/certificates";
  // Dashboard and attendance.
  static constexpr const char* dashboard = "/dashboard";
  static constexpr const char* notificationsUnreadCount = "/notifications/unread-count";
  static constexpr const char* attendance = "/attendance";
  static constexpr const char* attendanceCheckIn = "/attendance/check-in";
  static constexpr const char* attendanceCheckOut = "/attendance/check-out";

  static std::string contestApply(int64_t id);
  static std::string contestStart(int64_t id);
  static std::string session(int64_t id);
  static std::string sessionAnswer(int64_t id);
  static std::string sessionFinish(int64_t id);
  static std::string result(int64_t id);
  static std::string resultObjection(int64_t id);
  static std::string resultAiAnalyze(int64_t id);
  static std::string certificateDownload(int64_t id);
  static std::string notificationRead(int64_t id);
  static std::string authSession(int64_t id);
  static std::string districts(int64_t regionId);
  static std::string quarters(int64_t districtId);

  // Messages: notifications, support chat, AI assistant.
  static constexpr const char* notifications = "/notifications";
  static constexpr const char* notificationsReadAll = "/notifications/read-all";
  static constexpr const char* supportConversation = "/support/conversation";
  static constexpr const char* supportMessages = "/support/messages";
  static constexpr const char* aiChat = "/ai/chat";
  // A notification's id is text; it is escaped so that it stays one path segment.
  static std::string notificationRead(std::string_view id);
  // Settings, signed-in devices and the personnel record.
  static constexpr const char* devices = "/devices";
  static constexpr const char* authAccount = "/auth/account";
  static constexpr const char* authSessions = "/auth/sessions";
  static constexpr const char* record = "/record";
  static constexpr const char* recordChanges = "/record/changes";
  static constexpr const char* recordChangesPending = "/record/changes/pending";
  // A device session's id is the service's text, escaped to stay one path segment.
  static std::string authSession(const std::string& id);
};

}  // namespace vm
