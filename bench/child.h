#pragma once
// A program the benchmark starts and watches: its first painted frame, and
// the peak memory of its own process.

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "support.h"

namespace bench {

// fork/exec in a process group of its own that dies with the runner, with
// stdin from /dev/null and the given descriptors as stdout and stderr.
// *startUs, when given, is read just before fork.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd, int errFd,
            int64_t* startUs, std::string& error);

// Ends a process group: SIGTERM, then SIGKILL if it has not gone within 2 s.
void endGroup(pid_t pid);

// A program that reports "first-frame-us T" (CLOCK_MONOTONIC microseconds) on
// stdout once its window has been painted, and runs on until stopped.
class Child {
 public:
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(); }

  // stderr goes to errLog.
  bool start(const std::string& path, const std::vector<std::string>& env, const fs::path& errLog,
             std::string& error);

  // The reported frame time, or nullopt (error set) if it exited, took longer
  // than timeoutS from its start, or the run was interrupted first.
  std::optional<int64_t> waitForFirstFrame(int timeoutS, std::string& error);

  // False, with error saying how it ended, once it is no longer running.
  bool running(std::string& error);

  // The high-water mark of its resident memory (VmHWM), in MiB: its own,
  // counted from its exec, nothing inherited from the runner.
  std::optional<double> peakMib(std::string& error);

  void stop();

  pid_t pid() const { return pid_; }
  int64_t startUs() const { return startUs_; }

 private:
  void drain();

  pid_t pid_ = -1;
  int64_t startUs_ = 0;
  Fd out_;
  std::string text_;
  fs::path errLog_;
};

}  // namespace bench
