#pragma once
// Runs the demo service binary as a child process for end-to-end tests.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vm::test {

class TempDir;

class DevServerProcess {
 public:
  // Starts `binary` with `args` and waits for its "listening on" line.
  // Throws when it exits or stays silent instead. The service keeps its state
  // under `stateHome` (its XDG_STATE_HOME); without one, in a fresh folder of
  // its own, so every process starts from the seeded state.
  DevServerProcess(const std::string& binary, std::vector<std::string> args, std::string stateHome = {});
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

  // Runs `binary` to completion with a fresh state folder; its exit code
  // (nullopt on a hang or crash).
  static std::optional<int> run(const std::string& binary, std::vector<std::string> args,
                                unsigned timeoutMs = 5000);

 private:
  std::unique_ptr<TempDir> ownState_;  // when no state folder was given
  pid_t pid_ = -1;
  int out_ = -1;  // its standard output, kept open so writes never break
  uint16_t port_ = 0;
  std::string line_;
};

}  // namespace vm::test
