#pragma once
// An HTTPS service on 127.0.0.1 whose certificate nobody vouches for: a
// self-signed one for 127.0.0.1. A client that checks certificates must
// refuse it before sending anything.

#include <cstdint>
#include <string>

typedef struct _SoupServer SoupServer;

namespace vm::test {

class SelfSignedServer {
 public:
  SelfSignedServer();
  ~SelfSignedServer();
  SelfSignedServer(const SelfSignedServer&) = delete;
  SelfSignedServer& operator=(const SelfSignedServer&) = delete;

  std::string origin() const;   // https://127.0.0.1:PORT
  std::string baseUrl() const;  // https://127.0.0.1:PORT/api/v1
  // Requests that got through the handshake; each is answered 200 {"ok":true}.
  int requests() const { return requests_; }

 private:
  SoupServer* server_ = nullptr;
  uint16_t port_ = 0;
  int requests_ = 0;
};

}  // namespace vm::test
