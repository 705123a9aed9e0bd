#pragma once
// The demo service, started once on a free port for all Velmora runs.

#include <sys/types.h>

#include <string>

#include "support.h"

namespace bench {

class DemoService {
 public:
  DemoService() = default;
  DemoService(const DemoService&) = delete;
  DemoService& operator=(const DemoService&) = delete;
  ~DemoService() { stop(); }

  bool start(const std::string& path, std::string& error);
  std::string apiBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1"; }
  void stop();

  // A bearer token the demo service accepts for its demo user from its start
  // (kDemoToken in devserver/demo_state.h).
  static constexpr const char* kToken = "demo-token-dilnoza";

 private:
  TempDir dir_;
  fs::path log_;
  pid_t pid_ = -1;
  unsigned port_ = 0;
};

}  // namespace bench
