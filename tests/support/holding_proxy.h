#pragma once
// A loopback HTTP proxy in front of another service. Every request goes on at
// once; while holding, its answer waits here until the test lets it through,
// so a test can leave a screen with its request in flight and deliver the
// answer afterwards, in any order. Runs on the default main context.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct _SoupServer SoupServer;
typedef struct _SoupServerMessage SoupServerMessage;
typedef struct _SoupSession SoupSession;
typedef struct _GHashTable GHashTable;

namespace vm::test {

class HoldingProxy {
 public:
  // Forwards to `upstreamOrigin` (http://host:port); listens on a random loopback port.
  explicit HoldingProxy(std::string upstreamOrigin);
  ~HoldingProxy();
  HoldingProxy(const HoldingProxy&) = delete;
  HoldingProxy& operator=(const HoldingProxy&) = delete;

  std::string origin() const;   // http://127.0.0.1:PORT
  std::string baseUrl() const;  // http://127.0.0.1:PORT/api/v1

  // While on, answers wait for release(); turning it off lets every held one go.
  void setHolding(bool holding);
  // Answers that came back and wait here.
  size_t held() const;
  // Requests still open: waiting on the service or held here.
  size_t open() const { return exchanges_.size(); }
  // Lets the `index`-th held answer (oldest first) go to the client.
  void release(size_t index);
  void releaseAll();
  // Requests whose path ends with `pathEnd` ("" for none) are not passed on
  // while this is set: the service never sees them, and they end when the
  // client goes.
  void setSwallowing(std::string pathEnd) { swallowing_ = std::move(pathEnd); }
  // How many requests came through, and their paths in order.
  const std::vector<std::string>& paths() const { return paths_; }

 private:
  struct Exchange;
  static void onRequest(SoupServer*, SoupServerMessage* msg, const char* path, GHashTable*, void* self);
  static void onUpstream(void* source, void* result, void* data);
  void forward(SoupServerMessage* msg);
  // Keeps the client's request waiting here until it is answered or the client goes.
  std::shared_ptr<Exchange> hold(SoupServerMessage* msg);
  void deliver(Exchange* x);
  void drop(Exchange* x);

  std::string upstream_;
  SoupServer* server_ = nullptr;
  SoupSession* session_ = nullptr;
  uint16_t port_ = 0;
  bool holding_ = false;
  std::string swallowing_;
  std::vector<std::shared_ptr<Exchange>> exchanges_;  // in arrival order
  std::vector<std::string> paths_;
};

}  // namespace vm::test
