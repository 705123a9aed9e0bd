/*
 * Starts a benchmarked program with fork/exec and watches it. Its stdout goes through a
 * non-blocking pipe that drain collects into text_, which waitForFirstFrame scans for the
 * first-frame line. Its stderr goes to a log file. running reaps the child without blocking and
 * kills its group once it has ended; peakMib reads VmHWM while it lives. start must come first,
 * and stop, also run by the destructor, ends the group.
 */
#include "child.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

namespace bench {

namespace {

// Takes the first line with the prefix whose number parses: "first-frame-us 123456" gives 123456,
// and lines without digits are skipped.
std::optional<int64_t> firstFrameUs(const std::string& out) {
  static constexpr std::string_view kPrefix = "first-frame-us ";
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with(kPrefix)) continue;
    int64_t us = 0;
    const char* first = line.data() + kPrefix.size();
    auto [end, ec] = std::from_chars(first, line.data() + line.size(), us);
    if (ec == std::errc() && end != first) return us;
  }
  return std::nullopt;
}

// "VmHWM:    56320 kB" in /proc/PID/status.
std::optional<int64_t> vmHwmKib(pid_t pid) {
  std::istringstream lines(readFile("/proc/" + std::to_string(pid) + "/status"));
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("VmHWM:")) continue;
    // In "VmHWM:    56320 kB", parsing starts at the first digit and gives 56320; the unit is not
    // read.
    size_t digits = line.find_first_of("0123456789");
    if (digits == std::string::npos) return std::nullopt;
    int64_t kib = 0;
    auto [end, ec] = std::from_chars(line.data() + digits, line.data() + line.size(), kib);
    if (ec != std::errc()) return std::nullopt;
    return kib;
  }
  return std::nullopt;
}

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd, int errFd,
            int64_t* startUs, std::string& error) {
  Fd devNull(open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (devNull.get() < 0) {
    error = std::string("cannot open /dev/null: ") + std::strerror(errno);
    return -1;
  }
  std::vector<char*> args, envp;
  // Pointers are built before fork because the child must not allocate.
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  // The stamp is taken before fork, so the measured start includes fork and exec.
  if (startUs) *startUs = monotonicUs();
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return -1;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on. Its own process group, so that
    // ending it ends its helpers too; and it ends with the runner.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The child exits with 126 when its descriptors cannot be set, and with 127 when execve fails.
    if (dup2(devNull.get(), 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  // Both sides set the group, so it exists whichever process runs first.
  setpgid(pid, pid);  // also here: a kill right after fork must find the group
  return pid;
}

void endGroup(pid_t pid) {
  kill(-pid, SIGTERM);
  int status = 0;
  // Waits 100 polls of 20 ms each, which is 2 s, for the leader to exit.
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // Once the leader is reaped, anything left in its group is killed.
      kill(-pid, SIGKILL);  // helpers it may have left
      return;
    }
    usleep(20'000);
  }
  kill(-pid, SIGKILL);
  // This blocking wait reaps the killed leader.
  waitpid(pid, &status, 0);
}

bool Child::start(const std::string& path, const std::vector<std::string>& env, const fs::path& errLog,
                  std::string& error) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  out_.reset(pipeFds[0]);
  Fd writeEnd(pipeFds[1]);
  Fd errFd(open(errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (errFd.get() < 0) {
    error = "cannot create " + errLog.string() + ": " + std::strerror(errno);
    return false;
  }
  errLog_ = errLog;
  // Lets drain stop on an empty pipe instead of blocking.
  fcntl(out_.get(), F_SETFL, O_NONBLOCK);
  // spawn returns -1 with error set on failure, so pid_ > 0 means the program started.
  pid_ = spawn({path}, env, writeEnd.get(), errFd.get(), &startUs_, error);
  return pid_ > 0;
}

// Keeps the pipe from filling up; end of file is not waited for, as a helper
// process could hold it open.
void Child::drain() {
  char buf[4096];
  // The loop ends when read returns 0 or fails, which includes EAGAIN once the pipe is empty.
  for (ssize_t n; (n = read(out_.get(), buf, sizeof buf)) > 0;) text_.append(buf, size_t(n));
}

bool Child::running(std::string& error) {
  if (pid_ <= 0) {
    error = "not started";
    return false;
  }
  int status = 0;
  pid_t done = waitpid(pid_, &status, WNOHANG);
  // 0 means still running; EINTR also counts as still running, so the caller simply asks again.
  if (done == 0 || (done < 0 && errno == EINTR)) return true;
  if (done < 0) {
    error = std::string("waitpid: ") + std::strerror(errno);
  } else {
    error = describeStatus(status);
    // 127 is spawn's code for a failed execve.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) error += " (could not be started)";
    error += logTail(errLog_);
  }
  // Whatever the cause, the group is killed and pid_ cleared, so stop does nothing afterwards and
  // running reports "not started".
  kill(-pid_, SIGKILL);
  pid_ = -1;
  return false;
}

std::optional<int64_t> Child::waitForFirstFrame(int timeoutS, std::string& error) {
  // The deadline counts from before fork: a start of 5,000,000 µs with timeoutS=10 gives
  // 15,000,000.
  const int64_t deadlineUs = startUs_ + int64_t(timeoutS) * 1000000;
  for (;;) {
    pollfd pfd{out_.get(), POLLIN, 0};
    // Waits at most 5 ms, then checks output before exit, so a frame reported just before exiting
    // still counts.
    poll(&pfd, 1, 5);
    drain();
    if (auto us = firstFrameUs(text_)) {
      if (*us < startUs_) {
        error = "its first-frame time lies before its start: not CLOCK_MONOTONIC microseconds?";
        return std::nullopt;
      }
      return us;
    }
    if (!running(error)) {
      error += " without reporting a first frame";
      return std::nullopt;
    }
    if (gInterrupted) {
      error = "interrupted";
      return std::nullopt;
    }
    if (monotonicUs() > deadlineUs) {
      error = "no first frame within " + std::to_string(timeoutS) + " s" + logTail(errLog_);
      return std::nullopt;
    }
  }
}

std::optional<double> Child::peakMib(std::string& error) {
  drain();
  // VmHWM is read only while the process still runs.
  if (!running(error)) return std::nullopt;
  auto kib = vmHwmKib(pid_);
  if (!kib) {
    error = "no VmHWM in /proc/" + std::to_string(pid_) + "/status";
    return std::nullopt;
  }
  // Converts KiB to MiB: 56320 kB gives 55.0 MiB.
  return double(*kib) / 1024.0;
}

void Child::stop() {
  if (pid_ <= 0) return;
  endGroup(pid_);
  pid_ = -1;
}

}  // namespace bench
