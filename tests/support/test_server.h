#pragma once
// An in-process HTTP service on 127.0.0.1 for tests: answers are scripted per
// method and path, and every request is recorded in the order it arrived.
// It runs on the default main context, so it answers while a test pumps.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/api/json.h"

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _GHashTable GHashTable;

namespace vm::test {

struct RecordedRequest {
  std::string method;
  std::string path;   // without the query
  std::string query;  // as sent, still encoded; empty when there was none
  std::vector<std::pair<std::string, std::string>> headers;  // in order, names as sent
  std::vector<uint8_t> body;

  // Header names compare case-insensitively; nullopt when absent.
  std::optional<std::string> header(std::string_view name) const;
  // The decoded query parameters, in order.
  std::vector<std::pair<std::string, std::string>> queryParams() const;
  std::string bodyText() const { return std::string(body.begin(), body.end()); }
  // The body parsed as JSON; discarded when it is not JSON.
  Json bodyJson() const;
};

struct ScriptedResponse {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  unsigned delayMs = 0;      // wait this long before answering
  bool neverAnswer = false;  // keep the request open until the client gives up
  // A body sent in these pieces, `chunkGapMs` apart; headers and the first go at once.
  std::vector<std::string> chunks;
  unsigned chunkGapMs = 0;
  // With chunks: a Content-Length header with this value instead of chunked encoding.
  uint64_t announcedLength = 0;

  static ScriptedResponse json(int status, const Json& body, unsigned delayMs = 0);
  static ScriptedResponse raw(int status, std::string body, std::string contentType);
  static ScriptedResponse noBody(int status);
  static ScriptedResponse never();
  static ScriptedResponse trickle(int status, std::vector<std::string> chunks, unsigned gapMs,
                                  std::string contentType = "application/json");
};

class TestServer {
 public:
  // Listens on a random loopback port at once.
  TestServer();
  ~TestServer();
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  // Every `method` request to `path` (full path, e.g. "/api/v1/app/config")
  // gets `response`, replacing what was scripted before.
  void on(const std::string& method, const std::string& path, ScriptedResponse response);
  // The answers in turn; the last one repeats.
  void on(const std::string& method, const std::string& path, std::vector<ScriptedResponse> responses);

  // What any request nothing else is scripted for gets, instead of 404.
  void onAnyPath(ScriptedResponse response) { fallback_ = std::move(response); }

  uint16_t port() const { return port_; }
  std::string origin() const;   // http://127.0.0.1:PORT
  std::string baseUrl() const;  // http://127.0.0.1:PORT/api/v1

  const std::vector<RecordedRequest>& requests() const { return requests_; }
  // How many requests came for `method` `path`.
  size_t count(const std::string& method, const std::string& path) const {
    size_t n = 0;
    for (const auto& r : requests_) n += r.method == method && r.path == path;
    return n;
  }
  // The most recent request; fails the test when there is none.
  const RecordedRequest& last() const;
  void clearRequests() { requests_.clear(); }

  // Requests still waiting for a delayed, withheld or unfinished answer.
  size_t openRequests() const { return held_.size(); }

  // Unscripted requests get 404 with this body.
  static constexpr const char* kUnscriptedBody = R"({"message":"not scripted"})";

 private:
  struct Held;
  static void onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable* query, void* self);
  void handle(SoupServerMessage* msg);
  static void answer(SoupServerMessage* msg, const ScriptedResponse& r);
  void hold(SoupServerMessage* msg, const ScriptedResponse& r);
  static int onTimer(void* held);
  void release(Held* h);

  SoupServer* server_ = nullptr;
  uint16_t port_ = 0;
  std::map<std::pair<std::string, std::string>, std::vector<ScriptedResponse>> script_;
  std::vector<RecordedRequest> requests_;
  std::vector<Held*> held_;
  std::optional<ScriptedResponse> fallback_;
};

}  // namespace vm::test
