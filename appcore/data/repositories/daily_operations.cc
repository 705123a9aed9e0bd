// The dashboard and attendance operations of the repository.

#include "data/api/endpoints.h"
#include "data/repositories/api_repository.h"

namespace vm {

namespace {
// The text the validation error carries to the user.
constexpr const char* kFaceScannerNeeded =
    "Face ID ni ro'yxatga olish uchun kamera orqali yuz skaneri kerak (128 o'lchovli iz + kadr). Bu mobil ilovada "
    "mavjud.";

// When "unread_count" is absent or unreadable, the count is 0 rather than an error.
Task<int64_t> readUnreadCount(Task<Json> request) {
  Json answer = co_await std::move(request);
  co_return read::integer(read::asObject(answer, "answer"), "unread_count").value_or(0);
}
}  // namespace

Task<DashboardData> ApiRepository::dashboard() { return wholeRecord<DashboardData>(client_.getJson(Api::dashboard)); }

Task<int64_t> ApiRepository::unreadCount() { return readUnreadCount(client_.getJson(Api::notificationsUnreadCount)); }

Task<AttendanceData> ApiRepository::attendance() {
  return wholeRecord<AttendanceData>(client_.getJson(Api::attendance));
}

// Check-in and check-out differ only in the endpoint; each reads its AttendanceDay from the part
// keyed "today".
Task<AttendanceDay> ApiRepository::checkIn() {
  return recordUnder<AttendanceDay>(client_.postJson(Api::attendanceCheckIn), "today");
}

Task<AttendanceDay> ApiRepository::checkOut() {
  return recordUnder<AttendanceDay>(client_.postJson(Api::attendanceCheckOut), "today");
}

Task<FaceId> ApiRepository::registerFace() {
  // Nothing is sent: the desktop has no face scanner.
  throw ApiException(ApiErrorKind::validation, kFaceScannerNeeded);
  // Never reached, because the throw comes first; the co_return is what makes the function a
  // coroutine.
  co_return FaceId{};
}

}  // namespace vm
