#pragma once
// The one gateway to the REST service.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/task.h"
#include "data/api/api_exception.h"
#include "data/api/json.h"

typedef struct _SoupSession SoupSession;

namespace vm {

class TokenStore;

using Query = std::vector<std::pair<std::string, std::string>>;

// A multipart form: text fields and files, in order.
struct MultipartForm {
  struct File {
    std::string field;
    std::string fileName;
    std::string contentType;
    std::vector<uint8_t> bytes;
  };
  std::vector<std::pair<std::string, std::string>> fields;
  std::vector<File> files;
};

struct ApiClientOptions {
  std::string baseUrl;
  unsigned connectTimeoutMs = 20000;
  unsigned receiveTimeoutMs = 30000;  // longest silence while an answer is due
  // A longer answer is refused as if the connection had broken.
  size_t maxJsonBytes = size_t(32) << 20;
  size_t maxRawBytes = size_t(64) << 20;  // a certificate's PDF
};

class ApiClient {
 public:
  static ApiClient& instance();

  // The built-in service address, or VELMORA_API_BASE when it is acceptable.
  static std::string resolveBaseUrl(const char* override);
  static constexpr const char* kDefaultBaseUrl = "https://api.velmora.uz/api/v1";

  ApiClient(ApiClientOptions options, TokenStore& tokens);
  ~ApiClient();
  ApiClient(const ApiClient&) = delete;
  ApiClient& operator=(const ApiClient&) = delete;

  Task<Json> getJson(std::string path, std::optional<Query> query = std::nullopt);
  Task<Json> postJson(std::string path, std::optional<Json> body = std::nullopt);
  Task<Json> putJson(std::string path, Json body);
  Task<Json> patchJson(std::string path, Json body);
  Task<Json> deleteJson(std::string path);

  // The two requests that do not exchange JSON maps.
  Task<std::vector<uint8_t>> getBytes(std::string path);
  Task<void> postMultipart(std::string path, MultipartForm form);

  const std::string& baseUrl() const { return options_.baseUrl; }
  // Whether requests go through the desktop's proxy settings (not to a
  // service on this machine).
  bool followsProxySettings() const;
  // Requests sent and not yet answered, failed or dropped.
  size_t inFlight() const { return *inFlight_; }
  // The store whose token every request carries.
  TokenStore& tokens() const { return tokens_; }

  // Answer rules, shared by every request.
  static Json _wrap(const Json& body);
  static ApiException _fromResponse(int status, const Json& body);
  static std::string _defaultMessage(int status);
  static ApiException networkError();
  // A JSON request's answer: the result map, or the failure to throw
  // (ApiException, or ReadError for a body nested too deeply to read).
  static Json _jsonAnswer(int status, const std::vector<uint8_t>& body);
  // A raw request's answer: throws the ApiException of a status outside 2xx.
  static void _checkRawAnswer(int status, const std::vector<uint8_t>& body);

  struct Answer {
    int status = 0;
    std::vector<uint8_t> body;
  };

 private:
  struct Request;
  Task<Answer> send(const char* method, const std::string& path, const std::optional<Query>& query,
                    const std::optional<Json>& body, const MultipartForm* form, size_t maxBytes);
  Task<Json> json(const char* method, std::string path, std::optional<Query> query,
                  std::optional<Json> body);

  ApiClientOptions options_;
  TokenStore& tokens_;
  SoupSession* session_;
  std::shared_ptr<size_t> inFlight_ = std::make_shared<size_t>(0);  // shared with requests outliving this
};

}  // namespace vm
