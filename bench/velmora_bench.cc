// velmora-bench: start-to-first-frame time and peak memory of the Velmora
// bundle against a bare GTK 3 window, as medians over alternating runs.
// Runs the programs on the current DISPLAY; bench/run provides a virtual one.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

volatile sig_atomic_t gInterrupted = 0;

void onSignal(int) { gInterrupted = 1; }

int64_t monotonicUs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

struct Options {
  int runs = 7;
  int warmup = 1;
  int timeoutS = 60;
  bool verbose = false;
  std::string velmora = VELMORA_BENCH_HOST;
  std::string bare = VELMORA_BENCH_BARE;
  std::string devserver = VELMORA_BENCH_DEVSERVER;
};

struct Sample {
  double startMs;
  double peakMib;
};

struct Program {
  const char* name;
  std::string path;
  std::vector<Sample> samples;
};

// A directory removed with everything in it when it goes out of scope.
class TempDir {
 public:
  bool create(std::string& error) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    std::string pattern = (base / "velmora-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      error = "cannot create a temporary directory in " + base.string() + ": " + std::strerror(errno);
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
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
  void reset(int fd = -1) {
    if (fd_ >= 0) close(fd_);
    fd_ = fd;
  }
  int get() const { return fd_; }

 private:
  int fd_ = -1;
};

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string lastLines(const std::string& text, int count) {
  size_t pos = text.size();
  while (pos > 0 && text[pos - 1] == '\n') --pos;
  size_t end = pos;
  for (int i = 0; i < count && pos > 0; ++i) {
    size_t nl = text.rfind('\n', pos - 1);
    pos = nl == std::string::npos ? 0 : nl;
  }
  if (pos < end && text[pos] == '\n') ++pos;
  return text.substr(pos, end - pos);
}

std::string stderrTail(const fs::path& log) {
  std::string tail = lastLines(readFile(log), 20);
  return tail.empty() ? std::string() : "; its output ends:\n" + tail;
}

std::string describeStatus(int status) {
  if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
  return "stopped";
}

// The same environment for both programs: a fresh data directory each run, and
// no session or accessibility bus. Unset, the bus address would let GIO and
// libdbus autolaunch a bus and the accessibility services on the display: extra
// processes, whose start-up would land in the first run.
std::vector<std::string> childEnvironment(const fs::path& dataHome, const std::string& apiBase) {
  static constexpr std::string_view kOverridden[] = {"XDG_DATA_HOME=", "DBUS_SESSION_BUS_ADDRESS=", "NO_AT_BRIDGE=",
                                                     "VELMORA_QUIT_AFTER_FIRST_FRAME=", "VELMORA_API_BASE="};
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string_view entry(*e);
    bool overridden = std::any_of(std::begin(kOverridden), std::end(kOverridden),
                                  [&](std::string_view prefix) { return entry.starts_with(prefix); });
    if (!overridden) env.emplace_back(entry);
  }
  env.push_back("XDG_DATA_HOME=" + dataHome.string());
  env.push_back("DBUS_SESSION_BUS_ADDRESS=");
  env.push_back("NO_AT_BRIDGE=1");
  env.push_back("VELMORA_QUIT_AFTER_FIRST_FRAME=1");
  if (!apiBase.empty()) env.push_back("VELMORA_API_BASE=" + apiBase);
  return env;
}

// fork/exec with the given descriptors as stdout and stderr; *startUs is read
// just before fork.
pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, int outFd, int errFd,
            int64_t* startUs, std::string& error) {
  Fd devNull(open("/dev/null", O_RDONLY | O_CLOEXEC));
  if (devNull.get() < 0) {
    error = std::string("cannot open /dev/null: ") + std::strerror(errno);
    return -1;
  }
  std::vector<char*> args, envp;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  for (const auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);

  if (startUs) *startUs = monotonicUs();
  pid_t pid = fork();
  if (pid < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    return -1;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here on. Its own process group, so that a
    // timeout ends its helpers too; and it ends with the runner.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (dup2(devNull.get(), 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0) _exit(126);
    execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  setpgid(pid, pid);  // also here: a kill right after fork must find the group
  return pid;
}

bool isExecutable(const std::string& path, std::string& error) {
  if (access(path.c_str(), X_OK) == 0) return true;
  error = path + " is missing or not executable (build it first, or use bench/run)";
  return false;
}

// The demo service, started once on a free port for all Velmora runs.
class Devserver {
 public:
  ~Devserver() { stop(); }

  bool start(const std::string& path, std::string& error) {
    if (!isExecutable(path, error) || !dir_.create(error)) return false;
    log_ = dir_.path() / "devserver.log";
    Fd logFd(open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (logFd.get() < 0) {
      error = "cannot create " + log_.string() + ": " + std::strerror(errno);
      return false;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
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
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        error = "the demo service " + describeStatus(status) + stderrTail(log_);
        return false;
      }
      usleep(20'000);
    }
    error = gInterrupted ? "interrupted" : "the demo service did not report its port within 10 s";
    return false;
  }

  std::string apiBase() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1"; }

  void stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 250; ++i) {
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        return;
      }
      usleep(20'000);
    }
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  TempDir dir_;
  fs::path log_;
  pid_t pid_ = -1;
  unsigned port_ = 0;
};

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

// One start of one program: until it has printed its first frame and exited.
std::optional<Sample> runOnce(const Program& program, const std::string& apiBase, int timeoutS, std::string& error) {
  TempDir dir;
  if (!dir.create(error)) return std::nullopt;
  const fs::path dataHome = dir.path() / "data";
  const fs::path errLog = dir.path() / "stderr.log";
  std::error_code ec;
  fs::create_directory(dataHome, ec);

  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return std::nullopt;
  }
  Fd readEnd(pipeFds[0]), writeEnd(pipeFds[1]);
  Fd errFd(open(errLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
  if (errFd.get() < 0) {
    error = "cannot create " + errLog.string() + ": " + std::strerror(errno);
    return std::nullopt;
  }
  fcntl(readEnd.get(), F_SETFL, O_NONBLOCK);

  const auto env = childEnvironment(dataHome, apiBase);
  int64_t startUs = 0;
  pid_t pid = spawn({program.path}, env, writeEnd.get(), errFd.get(), &startUs, error);
  if (pid < 0) return std::nullopt;
  writeEnd.reset();
  errFd.reset();

  // Drain stdout while waiting, so the child never blocks on a full pipe; do not
  // wait for end of file, which a helper process could hold open.
  std::string out;
  auto drain = [&] {
    char buf[4096];
    for (ssize_t n; (n = read(readEnd.get(), buf, sizeof buf)) > 0;) out.append(buf, size_t(n));
  };
  const int64_t deadline = startUs + int64_t(timeoutS) * 1000000;
  int status = 0;
  rusage usage{};
  for (;;) {
    pollfd pfd{readEnd.get(), POLLIN, 0};
    poll(&pfd, 1, 5);
    drain();
    pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) break;
    if (done < 0 && errno != EINTR) {
      error = std::string("wait4: ") + std::strerror(errno);
      return std::nullopt;
    }
    if (gInterrupted || monotonicUs() > deadline) {
      kill(-pid, SIGKILL);
      wait4(pid, &status, 0, &usage);
      error = gInterrupted ? "interrupted" : "no first frame within " + std::to_string(timeoutS) + " s";
      if (!gInterrupted) error += stderrTail(errLog);
      return std::nullopt;
    }
  }
  drain();

  const auto frameUs = firstFrameUs(out);
  if (!frameUs || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = describeStatus(status) + (frameUs ? " after its first frame" : " without reporting a first frame");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) error += " (could not be started)";
    error += stderrTail(errLog);
    return std::nullopt;
  }
  if (*frameUs < startUs) {
    error = "its first-frame time lies before its start: not CLOCK_MONOTONIC microseconds?";
    return std::nullopt;
  }
  // ru_maxrss is in KiB on Linux.
  return Sample{double(*frameUs - startUs) / 1000.0, double(usage.ru_maxrss) / 1024.0};
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

void usage(FILE* to) {
  std::fprintf(to,
               "usage: velmora-bench [--runs N] [--warmup N] [--timeout S] [--verbose]\n"
               "                     [--velmora PATH] [--bare PATH] [--devserver PATH]\n"
               "Starts the Velmora bundle and a bare GTK 3 window in turn on $DISPLAY, N times each\n"
               "(default 7, after 1 unmeasured warm-up round), and prints the median time from\n"
               "fork to first painted frame, the median peak RSS, and their ratios.\n");
}

bool parseInt(const char* text, int min, int& out) {
  int value = 0;
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || ptr == text || value < min) return false;
  out = value;
  return true;
}

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    const char* v = nullptr;
    if (arg == "-h" || arg == "--help") {
      usage(stdout);
      std::exit(0);
    } else if (arg == "--verbose" || arg == "-v") {
      o.verbose = true;
    } else if (arg == "--runs" && (v = value())) {
      if (!parseInt(v, 1, o.runs)) return false;
    } else if (arg == "--warmup" && (v = value())) {
      if (!parseInt(v, 0, o.warmup)) return false;
    } else if (arg == "--timeout" && (v = value())) {
      if (!parseInt(v, 1, o.timeoutS)) return false;
    } else if (arg == "--velmora" && (v = value())) {
      o.velmora = v;
    } else if (arg == "--bare" && (v = value())) {
      o.bare = v;
    } else if (arg == "--devserver" && (v = value())) {
      o.devserver = v;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parseOptions(argc, argv, options)) {
    usage(stderr);
    return 2;
  }
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    std::fprintf(stderr, "velmora-bench: no DISPLAY; run it under xvfb-run, or use bench/run\n");
    return 2;
  }

  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);

  std::string error;
  Program bare{"bare-gtk-window", options.bare, {}};
  Program velmora{"velmora", options.velmora, {}};
  if (!isExecutable(bare.path, error) || !isExecutable(velmora.path, error)) {
    std::fprintf(stderr, "velmora-bench: %s\n", error.c_str());
    return 1;
  }
  Devserver devserver;
  if (!devserver.start(options.devserver, error)) {
    std::fprintf(stderr, "velmora-bench: %s\n", error.c_str());
    return 1;
  }
  const std::string apiBase = devserver.apiBase();

  // Alternate, swapping the order each round, so drift in the machine's state
  // falls on both programs alike.
  const int rounds = options.warmup + options.runs;
  for (int round = 0; round < rounds; ++round) {
    const bool warmup = round < options.warmup;
    Program* order[2] = {&bare, &velmora};
    if (round % 2) std::swap(order[0], order[1]);
    for (Program* p : order) {
      auto sample = runOnce(*p, apiBase, options.timeoutS, error);
      if (!sample) {
        std::fprintf(stderr, "velmora-bench: %s: %s\n", p->name, error.c_str());
        return 1;
      }
      if (options.verbose) {
        const std::string label = warmup ? "warm-up" : "run " + std::to_string(round - options.warmup + 1);
        std::printf("%-8s %-16s %9.1f ms %8.1f MiB\n", label.c_str(), p->name, sample->startMs, sample->peakMib);
        std::fflush(stdout);
      }
      if (!warmup) p->samples.push_back(*sample);
    }
  }
  devserver.stop();

  auto medianOf = [](const Program& p, double Sample::*field) {
    std::vector<double> v;
    for (const auto& s : p.samples) v.push_back(s.*field);
    return median(std::move(v));
  };
  const double bareMs = medianOf(bare, &Sample::startMs), bareMib = medianOf(bare, &Sample::peakMib);
  const double velMs = medianOf(velmora, &Sample::startMs), velMib = medianOf(velmora, &Sample::peakMib);
  rusage self{};
  getrusage(RUSAGE_SELF, &self);

  std::printf("velmora-bench: medians of %d runs each, alternating (%s build, DISPLAY=%s)\n", options.runs,
              VELMORA_BENCH_BUILD_TYPE[0] ? VELMORA_BENCH_BUILD_TYPE : "default", display);
  std::printf("%-16s %16s %14s\n", "", "first frame (ms)", "peak RSS (MiB)");
  std::printf("%-16s %16.1f %14.1f\n", bare.name, bareMs, bareMib);
  std::printf("%-16s %16.1f %14.1f\n", velmora.name, velMs, velMib);
  std::printf("%-16s %15.2fx %13.2fx\n", "velmora / bare", velMs / bareMs, velMib / bareMib);
  // A child's ru_maxrss is never below the forking process's own peak.
  std::printf("(fork to first painted frame; peak RSS is ru_maxrss, never below the runner's %.1f MiB)\n",
              double(self.ru_maxrss) / 1024.0);
  return 0;
}
