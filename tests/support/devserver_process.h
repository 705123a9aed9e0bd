#pragma once
// Runs the demo service binary as a child process for end-to-end tests.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace vm::test {

class DevServerProcess {
 public:
  // Starts `binary` with `args` and waits for its "listening on" line.
  // Throws when it exits or stays silent instead.
  DevServerProcess(const std::string& binary, std::vector<std::string> args);
  // Kills the process if it is still running.
  ~DevServerProcess();
  DevServerProcess(const DevServerProcess&) = delete;
  DevServerProcess& operator=(const DevServerProcess&) = delete;

  uint16_t port() const { return port_; }
  std::string origin() const;   // http://127.0.0.1:PORT
  std::string baseUrl() const;  // http://127.0.0.1:PORT/api/v1
  const std::string& firstLine() const { return line_; }

  // Sends `signal` and waits for the exit; the exit code, or nullopt when it
  // did not exit normally in time.
  std::optional<int> stop(int signal, unsigned timeoutMs = 5000);

  // Runs `binary` to completion; its exit code (nullopt on a hang or crash).
  static std::optional<int> run(const std::string& binary, std::vector<std::string> args,
                                unsigned timeoutMs = 5000);

 private:
  pid_t pid_ = -1;
  int out_ = -1;  // its standard output, kept open so writes never break
  uint16_t port_ = 0;
  std::string line_;
};

}  // namespace vm::test
