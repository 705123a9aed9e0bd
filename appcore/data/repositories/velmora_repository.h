#pragma once
// What screens hold: one operation per service endpoint.

#include <cstdint>
#include <string>
#include <vector>

#include "async/task.h"
#include "data/models/app_config.h"
#include "data/models/ai_analysis.h"
#include "data/models/auth_user.h"
#include "data/models/contest.h"
#include "data/models/session_questions.h"
#include "data/models/test_session.h"
#include "data/models/certificate.h"
#include "data/models/result_detail.h"
#include "data/models/session_summary.h"
#include "data/models/attendance.h"
#include "data/models/auth_user.h"
#include "data/models/dashboard_data.h"
#include "data/models/notification.h"
#include "data/models/support_message.h"
#include "data/models/device_session.h"
#include "data/models/record_data.h"
#include "data/models/cv_profile.h"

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

  // Contests and the test session runner.
  virtual Task<std::vector<Contest>> contests() = 0;
  virtual Task<void> applyContest(int64_t contestId) = 0;
  virtual Task<TestSession> startContest(int64_t contestId) = 0;
  virtual Task<SessionQuestions> sessionQuestions(int64_t sessionId) = 0;
  virtual Task<void> answerQuestion(int64_t sessionId, int64_t questionId, int64_t optionId) = 0;
  virtual Task<TestSession> finishSession(int64_t sessionId) = 0;
  // Names the service and the sign-in the repository speaks for, without
  // revealing either, so that what is kept on disk for a session belongs to
  // one account. Empty when nobody is signed in.
  virtual std::string accountKey() const = 0;
  // Results and certificates.
  virtual Task<std::vector<SessionSummary>> results() = 0;
  virtual Task<ResultDetail> result(int64_t sessionId) = 0;
  virtual Task<void> submitObjection(int64_t sessionId, std::string text) = 0;
  virtual Task<AiAnalysis> aiAnalyze(int64_t sessionId) = 0;
  virtual Task<std::vector<Certificate>> certificates() = 0;
  // The PDF's bytes; an answer without a body gives none.
  virtual Task<std::vector<uint8_t>> certificatePdf(int64_t certificateId) = 0;
  // Dashboard and attendance.
  virtual Task<DashboardData> dashboard() = 0;
  virtual Task<int64_t> unreadCount() = 0;
  virtual Task<AttendanceData> attendance() = 0;
  virtual Task<AttendanceDay> checkIn() = 0;
  virtual Task<AttendanceDay> checkOut() = 0;
  // Needs a camera face scanner: this client always refuses (validation).
  virtual Task<FaceId> registerFace() = 0;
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
  // Settings, signed-in devices and the personnel record.
  virtual Task<void> registerDevice(std::string deviceToken) = 0;
  virtual Task<void> unregisterDevice() = 0;
  // The stored token is gone afterwards even when the request fails; the failure still reaches the caller.
  virtual Task<void> deleteAccount() = 0;
  virtual Task<std::vector<DeviceSession>> sessions() = 0;
  virtual Task<void> revokeSession(std::string id) = 0;
  virtual Task<RecordData> record() = 0;
  // `changes` (field name to value) is the whole body.
  virtual Task<PendingChange> proposeRecordChange(Json changes) = 0;
  virtual Task<void> cancelRecordChange() = 0;
  // CV profile form: the profile, its reference lists, diplomas and AI help.
  virtual Task<CvProfile> profile() = 0;
  // An empty answer reads back the profile that was sent.
  virtual Task<CvProfile> saveProfile(CvProfile profile) = 0;
  virtual Task<void> submitProfile() = 0;
  virtual Task<std::vector<NamedRef>> organizations() = 0;
  virtual Task<std::vector<NamedRef>> regions() = 0;
  virtual Task<std::vector<NamedRef>> districts(int64_t regionId) = 0;
  virtual Task<std::vector<NamedRef>> quarters(int64_t districtId) = 0;
  virtual Task<void> uploadDocument(std::string type, std::vector<uint8_t> bytes, std::string fileName) = 0;
  virtual Task<CvEnhancement> enhanceCv(CvEnhanceInput input) = 0;
};

}  // namespace vm
