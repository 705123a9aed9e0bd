/*
 * Starts the demo service in a fresh temporary directory, its output in a log there, and waits for
 * the log to name its port. apiBase means something only after start returns true; stop, also run
 * by the destructor, hands the pid to endGroup. The wait polls the log every 20 ms and ends on the
 * port, the child's exit, a 10 s deadline or gInterrupted.
 */
#include "demo_service.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <vector>

#include "child.h"

extern char** environ;

namespace bench {

bool DemoService::start(const std::string& path, std::string& error) {
  if (!isExecutable(path, error) || !dir_.create(error)) return false;
  log_ = dir_.path() / "devserver.log";
  Fd logFd(open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (logFd.get() < 0) {
    error = "cannot create " + log_.string() + ": " + std::strerror(errno);
    return false;
  }
  std::vector<std::string> env;
  // 15 is the length of the prefix, so any inherited value is dropped before the one below is
  // added.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "XDG_STATE_HOME=", 15) != 0) env.emplace_back(*e);
  // The seeded state each time, and the user's saved one left alone.
  env.push_back("XDG_STATE_HOME=" + (dir_.path() / "state").string());
  // Port 0: the service picks a free one and prints it.
  pid_ = spawn({path, "--port", "0"}, env, logFd.get(), logFd.get(), nullptr, error);
  if (pid_ < 0) return false;

  static constexpr std::string_view kReady = "listening on http://127.0.0.1:";
  const int64_t deadline = monotonicUs() + 10'000'000;
  while (!gInterrupted && monotonicUs() < deadline) {
    std::string text = readFile(log_);
    if (size_t at = text.find(kReady); at != std::string::npos) {
      const char* first = text.data() + at + kReady.size();
      unsigned port = 0;
      auto [end, ec] = std::from_chars(first, text.data() + text.size(), port);
      if (ec == std::errc() && end != first && port > 0 && port < 65536) {
        port_ = port;
        return true;
      }
    }
    int status = 0;
    // Reaped here, so pid_ is cleared and stop will not act on a pid that may since have been
    // reused.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      error = "the demo service " + describeStatus(status) + logTail(log_);
      return false;
    }
    usleep(20'000);
  }
  error = gInterrupted ? "interrupted" : "the demo service did not report its port within 10 s";
  return false;
}

void DemoService::stop() {
  if (pid_ <= 0) return;
  endGroup(pid_);
  pid_ = -1;
}

}  // namespace bench
