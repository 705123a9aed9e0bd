// velmora-bench: start-to-first-frame time and peak memory of the Velmora
// bundle against a bare GTK 3 window, as medians over alternating runs, in two
// scenarios: the sign-in screen, and signed in with all five tabs opened.
// Runs the programs on the current DISPLAY; bench/run provides a virtual one.

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "child.h"
#include "demo_service.h"
#include "signed_in.h"
#include "support.h"
#include "x_display.h"

extern char** environ;

using namespace bench;

namespace {

struct Options {
  int runs = 7;
  int warmup = 1;
  int timeoutS = 60;
  int settleMs = 1500;
  TabTiming tabs{3000, 500};
  bool verbose = false;
  std::string velmora = VELMORA_BENCH_HOST;
  std::string bare = VELMORA_BENCH_BARE;
  std::string bareGtkmm = VELMORA_BENCH_BARE_GTKMM;
  std::string devserver = VELMORA_BENCH_DEVSERVER;
  std::string mapsDir;  // where each program's memory map is copied at its peak
};

struct Sample {
  double startMs;
  double peakMib;
};

struct Program {
  const char* name;
  std::string path;
  bool signedIn = false;  // starts with a stored token and opens the five tabs
  std::vector<Sample> samples;
};

struct RunContext {
  const Options& options;
  std::string apiBase;
  XDisplay& display;
};

// The same environment for every program: a fresh data directory each run, and
// no session or accessibility bus. Unset, the bus address would let GIO and
// libdbus autolaunch a bus and the accessibility services on the display: extra
// processes, whose start-up would land in the first run.
std::vector<std::string> childEnvironment(const fs::path& dataHome, const std::string& apiBase) {
  static constexpr std::string_view kOverridden[] = {
      "XDG_DATA_HOME=", "DBUS_SESSION_BUS_ADDRESS=", "NO_AT_BRIDGE=", "VELMORA_QUIT_AFTER_FIRST_FRAME=",
      "VELMORA_REPORT_FIRST_FRAME=", "VELMORA_API_BASE="};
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
  // Report the first frame and keep running: the peak is read while it runs.
  env.push_back("VELMORA_REPORT_FIRST_FRAME=1");
  env.push_back("VELMORA_API_BASE=" + apiBase);
  return env;
}

// One start of one program: its first frame, its scenario's steps, the settle
// time, then its own peak memory, read before it is stopped.
std::optional<Sample> runOnce(const Program& program, const RunContext& ctx, std::string& error) {
  TempDir dir;
  if (!dir.create(error)) return std::nullopt;
  const fs::path dataHome = dir.path() / "data";
  std::error_code ec;
  fs::create_directory(dataHome, ec);
  if (program.signedIn && !storeToken(dataHome, DemoService::kToken, error)) return std::nullopt;

  Child child;
  if (!child.start(program.path, childEnvironment(dataHome, ctx.apiBase), dir.path() / "stderr.log", error))
    return std::nullopt;
  const auto frameUs = child.waitForFirstFrame(ctx.options.timeoutS, error);
  if (!frameUs) return std::nullopt;
  if (program.signedIn && !openAllTabs(child, ctx.display, *frameUs, ctx.options.tabs, error)) return std::nullopt;
  if (!sleepMs(ctx.options.settleMs)) {
    error = "interrupted";
    return std::nullopt;
  }
  const auto peak = child.peakMib(error);
  if (!peak) return std::nullopt;
  if (!ctx.options.mapsDir.empty()) {
    // Where the memory is, by mapping (the last run of each program stays).
    const std::string name = std::string(program.name) + (program.signedIn ? "-signed-in" : "") + ".smaps";
    // Read as a stream: /proc files have no size for copy_file to go by.
    std::ifstream in("/proc/" + std::to_string(child.pid()) + "/smaps");
    std::ofstream(fs::path(ctx.options.mapsDir) / name) << in.rdbuf();
  }
  child.stop();
  if (program.signedIn && !tokenKept(dataHome, DemoService::kToken)) {
    error = "its stored token was gone after the run: the demo service did not accept it";
    return std::nullopt;
  }
  return Sample{double(*frameUs - child.startUs()) / 1000.0, *peak};
}

// The order of the programs in each round, a Williams square: over four rounds
// each program takes each place once and follows each other program once. A
// start pays for what the one before it left behind: after Velmora at its
// splash, the display server had handed its freed memory back to the system
// and faulted in the next window's first frame afresh, 8-10 ms more. In a
// fixed cycle (rotated or not) that always fell on the same program.
constexpr int kPrograms = 4;

constexpr int runOrder(int round, int place) {
  const int first = place == 0 ? 0 : place % 2 ? (place + 1) / 2 : kPrograms - place / 2;  // 0, 1, 3, 2
  return (first + round) % kPrograms;
}

constexpr bool eachFollowsEachOnce() {
  int follows[kPrograms][kPrograms] = {};
  for (int round = 0; round < kPrograms; ++round)
    for (int place = 1; place < kPrograms; ++place) ++follows[runOrder(round, place - 1)][runOrder(round, place)];
  for (int a = 0; a < kPrograms; ++a)
    for (int b = 0; b < kPrograms; ++b)
      if (follows[a][b] != (a == b ? 0 : 1)) return false;
  return true;
}
static_assert(eachFollowsEachOnce());

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

Sample medians(const Program& p) {
  std::vector<double> ms, mib;
  for (const auto& s : p.samples) ms.push_back(s.startMs), mib.push_back(s.peakMib);
  return {median(std::move(ms)), median(std::move(mib))};
}

void printScenario(const char* title, const Program& bare, const Program& bareGtkmm, const Program& velmora) {
  const Sample b = medians(bare), g = medians(bareGtkmm), v = medians(velmora);
  std::printf("\n%s\n", title);
  std::printf("%-22s %16s %11s\n", "", "first frame (ms)", "peak (MiB)");
  for (const auto* p : {&bare, &bareGtkmm, &velmora}) {
    const Sample m = medians(*p);
    std::printf("%-22s %16.1f %11.1f\n", p->name, m.startMs, m.peakMib);
  }
  std::printf("%-22s %15.2fx %10.2fx\n", "velmora / bare", v.startMs / b.startMs, v.peakMib / b.peakMib);
  std::printf("%-22s %15.2fx %10.2fx\n", "velmora / bare gtkmm", v.startMs / g.startMs, v.peakMib / g.peakMib);
}

void usage(FILE* to) {
  std::fprintf(to,
               "usage: velmora-bench [--runs N] [--warmup N] [--timeout S] [--settle-ms MS]\n"
               "                     [--home-ms MS] [--tab-ms MS] [--verbose]\n"
               "                     [--velmora PATH] [--bare PATH] [--bare-gtkmm PATH] [--devserver PATH]\n"
               "                     [--maps-dir DIR]\n"
               "Starts a bare GTK 3 window, a bare gtkmm window and the Velmora bundle in turn on\n"
               "$DISPLAY, N times each (default 7, after 1 unmeasured warm-up round). Velmora runs in\n"
               "two scenarios: on the sign-in screen, and signed in (a stored demo token) with\n"
               "Ctrl+1..Ctrl+5 opening its five tabs in turn, --tab-ms apart (default 500), starting\n"
               "--home-ms after the first frame (default 3000). Prints, per scenario, the median time\n"
               "from fork to first painted frame, the median peak memory and their ratios. The peak\n"
               "is VmHWM of each program's own process, read --settle-ms (default 1500) after its\n"
               "first frame, or after the last tab. With --maps-dir, each program's /proc/PID/smaps\n"
               "at that moment is copied into DIR (the last run of each), to see where the memory is.\n");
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
    } else if (arg == "--settle-ms" && (v = value())) {
      if (!parseInt(v, 0, o.settleMs)) return false;
    } else if (arg == "--home-ms" && (v = value())) {
      if (!parseInt(v, 0, o.tabs.homeMs)) return false;
    } else if (arg == "--tab-ms" && (v = value())) {
      if (!parseInt(v, 1, o.tabs.tabMs)) return false;
    } else if (arg == "--velmora" && (v = value())) {
      o.velmora = v;
    } else if (arg == "--bare" && (v = value())) {
      o.bare = v;
    } else if (arg == "--bare-gtkmm" && (v = value())) {
      o.bareGtkmm = v;
    } else if (arg == "--devserver" && (v = value())) {
      o.devserver = v;
    } else if (arg == "--maps-dir" && (v = value())) {
      o.mapsDir = v;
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
  const char* displayName = std::getenv("DISPLAY");
  if (!displayName || !*displayName) {
    std::fprintf(stderr, "velmora-bench: no DISPLAY; run it under xvfb-run, or use bench/run\n");
    return 2;
  }
  catchInterrupts();

  std::string error;
  Program bare{"bare-gtk-window", options.bare};
  Program bareGtkmm{"bare-gtkmm-window", options.bareGtkmm};
  Program signedOut{"velmora", options.velmora};
  Program signedIn{"velmora", options.velmora, true};
  XDisplay display;
  DemoService devserver;
  for (const auto* p : {&bare, &bareGtkmm, &signedOut}) {
    if (!isExecutable(p->path, error)) break;
  }
  if (!error.empty() || !display.open(error) || !devserver.start(options.devserver, error)) {
    std::fprintf(stderr, "velmora-bench: %s\n", error.c_str());
    return 1;
  }
  const RunContext ctx{options, devserver.apiBase(), display};

  // This connection keeps the display from resetting between runs, as on a
  // desktop, where the display outlives every program. GDK caches its GL probe
  // on the display's root window; on a display reset before each start, every
  // program would load the GL driver afresh (Mesa's LLVM: some 58 MiB, in both
  // programs alike). One unmeasured start of the bare window pays for the probe.
  if (!runOnce(bare, ctx, error)) {
    std::fprintf(stderr, "velmora-bench: %s: %s\n", bare.name, error.c_str());
    return 1;
  }

  Program* programs[kPrograms] = {&bare, &bareGtkmm, &signedOut, &signedIn};
  const int rounds = options.warmup + options.runs;
  for (int round = 0; round < rounds; ++round) {
    const bool warmup = round < options.warmup;
    for (int place = 0; place < kPrograms; ++place) {
      Program* p = programs[runOrder(round, place)];
      auto sample = runOnce(*p, ctx, error);
      if (!sample) {
        std::fprintf(stderr, "velmora-bench: %s%s: %s\n", p->name, p->signedIn ? " (signed in)" : "", error.c_str());
        return 1;
      }
      if (options.verbose) {
        const std::string label = warmup ? "warm-up" : "run " + std::to_string(round - options.warmup + 1);
        std::printf("%-8s %-18s %-10s %9.1f ms %8.1f MiB\n", label.c_str(), p->name,
                    p->signedIn ? "signed in" : "", sample->startMs, sample->peakMib);
        std::fflush(stdout);
      }
      if (!warmup) p->samples.push_back(*sample);
    }
  }
  devserver.stop();

  std::printf("velmora-bench: medians of %d runs each, alternating (%s build, DISPLAY=%s)\n", options.runs,
              VELMORA_BENCH_BUILD_TYPE[0] ? VELMORA_BENCH_BUILD_TYPE : "default", displayName);
  std::printf("Peak memory: VmHWM of each program's own process, %.1f s after its first frame\n"
              "(signed in: after its last tab); time: fork to first painted frame.\n",
              options.settleMs / 1000.0);
  printScenario("Sign-in screen (no stored token)", bare, bareGtkmm, signedOut);
  printScenario("Signed in, five tabs opened in turn (the bare windows: the same runs as above)", bare, bareGtkmm,
                signedIn);
  return 0;
}
