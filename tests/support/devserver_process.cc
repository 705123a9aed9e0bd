/*
 * Starts the dev service as a child with its own XDG_STATE_HOME, reads its first standard-output
 * line to learn the port, and stops or reaps it within a deadline. The constructor keeps the
 * output pipe open for the process's lifetime; run sends output to /dev/null and only waits for
 * the exit. stop and run both fall back to SIGKILL and a blocking wait when the child outlives the
 * timeout, so the child is reaped on every path.
 */
#include "support/devserver_process.h"

#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/temp_dir.h"

namespace vm::test {

namespace {

// Total time allowed for the whole first line to arrive, in milliseconds.
constexpr unsigned kStartMs = 10000;
// The first line must begin with this; the port digits follow it.
const std::string kPrefix = "velmora-devserver listening on http://127.0.0.1:";

pid_t spawn(const std::string& binary, const std::vector<std::string>& args, const std::string& stateHome,
            int* stdoutFd) {
  // Only XDG_STATE_HOME differs from this process's environment.
  gchar** envp = g_environ_setenv(g_get_environ(), "XDG_STATE_HOME", stateHome.c_str(), TRUE);
  std::vector<gchar*> argv;
  argv.push_back(const_cast<gchar*>(binary.c_str()));
  for (const auto& a : args) argv.push_back(const_cast<gchar*>(a.c_str()));
  argv.push_back(nullptr);
  GPid pid = 0;
  GError* err = nullptr;
  // The child is not reaped automatically, so waitpid in reap can collect its status; standard
  // error is always discarded.
  const bool spawned = g_spawn_async_with_pipes(nullptr, argv.data(), envp,
                                GSpawnFlags(G_SPAWN_DO_NOT_REAP_CHILD | G_SPAWN_STDERR_TO_DEV_NULL |
                                            (stdoutFd ? 0 : G_SPAWN_STDOUT_TO_DEV_NULL)),
                                nullptr, nullptr, &pid, nullptr, stdoutFd, nullptr, &err);
  g_strfreev(envp);
  if (!spawned) {
    std::string msg = err ? err->message : "spawn failed";
    g_clear_error(&err);
    throw std::runtime_error(binary + ": " + msg);
  }
  return pid;
}

// Waits for `pid` to end; its exit code when it exited normally.
std::optional<int> reap(pid_t pid, unsigned timeoutMs, bool& ended) {
  // Polls every 5 ms; ended is false on timeout or a waitpid error, and the result is nullopt also
  // when a signal ended the child.
  gint64 end = g_get_monotonic_time() + gint64(timeoutMs) * 1000;
  int status = 0;
  while (true) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 || g_get_monotonic_time() > end) {
      ended = false;
      return std::nullopt;
    }
    g_usleep(5000);
  }
  ended = true;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return std::nullopt;
}

}  // namespace

DevServerProcess::DevServerProcess(const std::string& binary, std::vector<std::string> args, std::string stateHome) {
  if (stateHome.empty()) {
    ownState_ = std::make_unique<TempDir>();
    stateHome = ownState_->path();
  }
  pid_ = spawn(binary, args, stateHome, &out_);
  int out = out_;
  gint64 end = g_get_monotonic_time() + gint64(kStartMs) * 1000;
  char c;
  while (true) {
    // The remaining time is recomputed for each byte, so all reads together stay within kStartMs;
    // the loop stops at a newline, end of file or timeout.
    int left = int((end - g_get_monotonic_time()) / 1000);
    pollfd p{out, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, left) <= 0 || read(out, &c, 1) != 1 || c == '\n') break;
    line_ += c;
  }
  // rfind at position 0 tests for the prefix only.
  if (line_.rfind(kPrefix, 0) != 0) {
    stop(SIGKILL);
    throw std::runtime_error("devserver did not start: \"" + line_ + "\"");
  }
  // stoi reads the leading digits after the prefix and stops at the first non-digit.
  port_ = uint16_t(std::stoi(line_.substr(kPrefix.size())));
}

DevServerProcess::~DevServerProcess() {
  if (pid_ > 0) stop(SIGKILL);
}

std::string DevServerProcess::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string DevServerProcess::baseUrl() const { return origin() + "/api/v1"; }

// Afterwards pid_ is -1, so a second stop or the destructor does nothing.
std::optional<int> DevServerProcess::stop(int signal, unsigned timeoutMs) {
  if (pid_ <= 0) return std::nullopt;
  kill(pid_, signal);
  bool ended = false;
  auto code = reap(pid_, timeoutMs, ended);
  if (!ended) {
    // The signal did not end it in time, so it is killed and waited for without a limit.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
  close(out_);
  out_ = -1;
  return code;
}

std::optional<int> DevServerProcess::run(const std::string& binary, std::vector<std::string> args,
                                         unsigned timeoutMs) {
  TempDir state;
  pid_t pid = spawn(binary, args, state.path(), nullptr);
  bool ended = false;
  auto code = reap(pid, timeoutMs, ended);
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return code;
}

}  // namespace vm::test
