#pragma once
// A loopback port whose connect() hangs: a listener that never accepts, with
// its accept queue already full, so the kernel drops further handshakes.

#include <cstdint>
#include <string>
#include <vector>

namespace vm::test {

class HangingPort {
 public:
  HangingPort();
  ~HangingPort();
  HangingPort(const HangingPort&) = delete;
  HangingPort& operator=(const HangingPort&) = delete;

  uint16_t port() const { return port_; }
  std::string baseUrl() const;  // http://127.0.0.1:PORT/api/v1

 private:
  void closeAll();

  int listener_ = -1;
  uint16_t port_ = 0;
  std::vector<int> fillers_;
};

// A loopback port held bound but not listening, so connections are refused.
class ClosedPort {
 public:
  ClosedPort();
  ~ClosedPort();
  ClosedPort(const ClosedPort&) = delete;
  ClosedPort& operator=(const ClosedPort&) = delete;

  uint16_t port() const { return port_; }
  std::string baseUrl() const;

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

}  // namespace vm::test
