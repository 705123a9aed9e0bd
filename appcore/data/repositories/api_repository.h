#pragma once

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
  static Task<std::vector<std::invoke_result_t<F&, const Json&>>> listUnder(Task<Json> request, std::string key,
                                                                            F reader) {
    Json answer = co_await std::move(request);
    co_return _list(answer, key, reader);
  }
  template <typename R>
  static Task<std::vector<R>> listUnder(Task<Json> request, std::string key) {
    return listUnder(std::move(request), std::move(key), readAs<R>);
  }

  // The object under `key`, which must be there.
  template <typename F>
  static Task<std::invoke_result_t<F&, const Json&>> recordUnder(Task<Json> request, std::string key, F reader) {
    Json answer = co_await std::move(request);
    co_return reader(read::requiredObject(answer, key));
  }
  template <typename R>
  static Task<R> recordUnder(Task<Json> request, std::string key) {
    return recordUnder(std::move(request), std::move(key), readAs<R>);
  }

  // Nothing of the answer is read.
  static Task<void> noResult(Task<Json> request) { co_await std::move(request); }

  ApiClient& client_;

 private:
  // A sign-in answer: keep the token, then read the user.
  Task<AuthUser> signIn(Task<Json> request);
};

}  // namespace vm
