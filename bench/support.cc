/*
 * Shared helpers: an interrupt flag, a monotonic microsecond clock with an interruptible sleep
 * built on it, file and log reading for error messages, wait-status text, and owners of a
 * temporary directory and a descriptor. gInterrupted is set only after catchInterrupts has
 * installed its handler; sleepMs and the waits built on it poll the flag.
 */
#include "support.h"

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

namespace bench {

volatile sig_atomic_t gInterrupted = 0;

namespace {
void onSignal(int) { gInterrupted = 1; }
}  // namespace

void catchInterrupts() {
  // With no SA_RESTART flag, a blocking call may return EINTR when one of these signals arrives.
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
}

int64_t monotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

bool sleepMs(int64_t ms) {
  const int64_t end = monotonicUs() + ms * 1000;
  // Steps of at most 20 ms, so an interrupt is noticed within about 20 ms; ms of 0 or less returns
  // at once.
  for (int64_t now; !gInterrupted && (now = monotonicUs()) < end;)
    usleep(useconds_t(std::min<int64_t>(end - now, 20'000)));
  return !gInterrupted;
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  // A missing file reads as an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string logTail(const fs::path& log) {
  const std::string text = readFile(log);
  size_t end = text.size();
  while (end > 0 && text[end - 1] == '\n') --end;
  size_t pos = end;
  // For "a\nb\nc\n\n", end trims to 5 and pos steps 3, 1, 0, so all three lines are kept; with
  // more than 20 lines pos stops on the newline before the twentieth from last, which is then
  // skipped.
  for (int i = 0; i < 20 && pos > 0; ++i) {
    size_t nl = text.rfind('\n', pos - 1);
    pos = nl == std::string::npos ? 0 : nl;
  }
  if (pos < end && text[pos] == '\n') ++pos;
  return pos < end ? "; its output ends:\n" + text.substr(pos, end - pos) : std::string();
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("was killed by signal ") + strsignal(WTERMSIG(status));
  return "stopped";
}

bool isExecutable(const std::string& path, std::string& error) {
  if (access(path.c_str(), X_OK) == 0) return true;
  error = path + " is missing or not executable (build it first, or use bench/run)";
  return false;
}

TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

bool TempDir::create(std::string& error) {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "velmora-bench-XXXXXX").string();
  // mkdtemp replaces the Xs in place, hence the writable buffer.
  if (!mkdtemp(pattern.data())) {
    error = "cannot create a temporary directory in " + base.string() + ": " + std::strerror(errno);
    return false;
  }
  path_ = pattern;
  return true;
}

void Fd::reset(int fd) {
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
}

}  // namespace bench
