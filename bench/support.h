#pragma once
// Small helpers the benchmark's parts share: clock, files, descriptors.

#include <signal.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

namespace fs = std::filesystem;

// Set by SIGINT, SIGTERM or SIGHUP; every wait gives up when it is set.
extern volatile sig_atomic_t gInterrupted;
void catchInterrupts();

int64_t monotonicUs();

// Sleeps up to `ms`, in short steps so that an interrupt ends it early.
// False when interrupted.
bool sleepMs(int64_t ms);

std::string readFile(const fs::path& path);

// The last lines of a log, prefixed for an error message; empty for an empty log.
std::string logTail(const fs::path& log);

// "exited with status N", "killed by signal ...".
std::string describeStatus(int status);

bool isExecutable(const std::string& path, std::string& error);

// A directory removed with everything in it when it goes out of scope.
class TempDir {
 public:
  TempDir() = default;
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  ~TempDir();
  bool create(std::string& error);
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class Fd {
 public:
  Fd() = default;
  explicit Fd(int fd) : fd_(fd) {}
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  ~Fd() { reset(); }
  void reset(int fd = -1);
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

}  // namespace bench
