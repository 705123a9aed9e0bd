#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "data/repositories/velmora_repository.h"

namespace vm {

class ApiRepository : public VelmoraRepository {
 public:
  explicit ApiRepository(ApiClient& client) : client_(client) {}

  Task<AppConfigData> appConfig() override;
  Task<AuthUser> me() override;
  Task<void> logout() override;

  Task<AuthUser> login(std::string login, std::string password) override;
  Task<AuthUser> loginOneId(std::string code) override;
  Task<void> forgotPassword(std::string email) override;
  Task<void> resetPassword(std::string token, std::string email, std::string password,
                           std::string confirmation) override;
  Task<AuthUser> changePassword(std::string current, std::string password, std::string confirmation) override;

  // Contests and the test session runner.
  Task<std::vector<Contest>> contests() override;
  Task<void> applyContest(int64_t contestId) override;
  Task<TestSession> startContest(int64_t contestId) override;
  Task<SessionQuestions> sessionQuestions(int64_t sessionId) override;
  Task<void> answerQuestion(int64_t sessionId, int64_t questionId, int64_t optionId) override;
  Task<TestSession> finishSession(int64_t sessionId) override;
  std::string accountKey() const override;
  // Results and certificates.
  Task<std::vector<SessionSummary>> results() override;
  Task<ResultDetail> result(int64_t sessionId) override;
  Task<void> submitObjection(int64_t sessionId, std::string text) override;
  Task<AiAnalysis> aiAnalyze(int64_t sessionId) override;
  Task<std::vector<Certificate>> certificates() override;
  Task<std::vector<uint8_t>> certificatePdf(int64_t certificateId) override;
  // Dashboard and attendance.
  Task<DashboardData> dashboard() override;
  Task<int64_t> unreadCount() override;
  Task<AttendanceData> attendance() override;
  Task<AttendanceDay> checkIn() override;
  Task<AttendanceDay> checkOut() override;
  Task<FaceId> registerFace() override;
  // Messages: notifications, support chat, AI assistant.
  Task<NotificationFeed> notifications() override;
  Task<void> markNotificationRead(std::string id) override;
  Task<void> markAllNotificationsRead() override;
  Task<std::vector<SupportMessage>> supportMessages() override;
  Task<SupportMessage> sendSupportMessage(std::string body) override;
  Task<std::string> aiChat(std::string message) override;
  // Settings, signed-in devices and the personnel record.
  Task<void> registerDevice(std::string deviceToken) override;
  Task<void> unregisterDevice() override;
  Task<void> deleteAccount() override;
  Task<std::vector<DeviceSession>> sessions() override;
  Task<void> revokeSession(std::string id) override;
  Task<RecordData> record() override;
  Task<PendingChange> proposeRecordChange(Json changes) override;
  Task<void> cancelRecordChange() override;
  // CV profile form
  Task<CvProfile> profile() override;
  Task<CvProfile> saveProfile(CvProfile profile) override;
  Task<void> submitProfile() override;
  Task<std::vector<NamedRef>> organizations() override;
  Task<std::vector<NamedRef>> regions() override;
  Task<std::vector<NamedRef>> districts(int64_t regionId) override;
  Task<std::vector<NamedRef>> quarters(int64_t districtId) override;
  Task<void> uploadDocument(std::string type, std::vector<uint8_t> bytes, std::string fileName) override;
  Task<CvEnhancement> enhanceCv(CvEnhanceInput input) override;

 protected:
  // The four ways an operation takes its answer. Each waits for a request
  // already sent; its failure passes through unchanged.

  // R::fromJson as a value, whatever overloads it has.
  template <typename R>
  static constexpr auto readAs = [](const Json& json) { return R::fromJson(json); };

  // The whole answer is the record.
  template <typename R>
  static Task<R> wholeRecord(Task<Json> request) {
    Json answer = co_await std::move(request);
    co_return R::fromJson(answer);
  }

  // The objects in the array under `key`, in order; anything else there is an
  // empty list. A bare array answer is under "data".
  template <typename F>
  static auto listUnder(Task<Json> request, std::string key, F reader) {
    using R = std::invoke_result_t<F&, const Json&>;
    return listWith<R>(std::move(request), std::move(key), std::move(reader));
  }
  template <typename R>
  static Task<std::vector<R>> listUnder(Task<Json> request, std::string key) {
    return listWith<R>(std::move(request), std::move(key), readAs<R>);
  }

  // The object under `key`, which must be there.
  template <typename F>
  static auto recordUnder(Task<Json> request, std::string key, F reader) {
    using R = std::invoke_result_t<F&, const Json&>;
    return recordWith<R>(std::move(request), std::move(key), std::move(reader));
  }
  template <typename R>
  static Task<R> recordUnder(Task<Json> request, std::string key) {
    return recordWith<R>(std::move(request), std::move(key), readAs<R>);
  }

  // Nothing of the answer is read.
  static Task<void> noResult(Task<Json> request) { co_await std::move(request); }

  ApiClient& client_;

 private:
  // The coroutines behind listUnder and recordUnder take the reader as a
  // std::function: a lambda's own type has no linkage, and a coroutine frame
  // holding one would be a type with linkage holding one without.
  template <typename R>
  static Task<std::vector<R>> listWith(Task<Json> request, std::string key, std::function<R(const Json&)> reader) {
    Json answer = co_await std::move(request);
    co_return _list(answer, key, reader);
  }
  template <typename R>
  static Task<R> recordWith(Task<Json> request, std::string key, std::function<R(const Json&)> reader) {
    Json answer = co_await std::move(request);
    co_return reader(read::requiredObject(answer, key));
  }

  // A sign-in answer: keep the token, then read the user.
  Task<AuthUser> signIn(Task<Json> request);
};

}  // namespace vm
