/*
 * Prepares and checks the signed-in scenario. storeToken writes the token, with an expiry 30 days
 * ahead, into the client's preferences file before the program starts. tokenKept reads that file
 * back after the program stops. In between, openAllTabs waits for the program's window and presses
 * Ctrl+1..Ctrl+5 on it, checking each press against a picture of the window.
 */
#include "signed_in.h"

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace bench {

namespace {

fs::path preferencesFile(const fs::path& dataHome) {
  return dataHome / "com.velmora.velmora" / "preferences.json";
}

// The service's own expiry form, "YYYY-MM-DD hh:mm:ss" in UTC.
std::string inThirtyDays() {
  // 30 days is 2,592,000 s; the 19-character result fits the 32-byte buffer with its terminator.
  const time_t later = time(nullptr) + 30 * 24 * 3600;
  tm utc{};
  gmtime_r(&later, &utc);
  char text[32];
  strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &utc);
  return text;
}

}  // namespace

bool storeToken(const fs::path& dataHome, const std::string& token, std::string& error) {
  const fs::path file = preferencesFile(dataHome);
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  // Narrowed to the owner even when the directory already existed.
  if (!ec) fs::permissions(file.parent_path(), fs::perms::owner_all, ec);
  if (ec) {
    error = "cannot create " + file.parent_path().string() + ": " + ec.message();
    return false;
  }
  const nlohmann::json prefs = {{"vm_token", token}, {"vm_token_expires_at", inThirtyDays()}};
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << prefs.dump();
    if (!out.flush()) {
      error = "cannot write " + file.string();
      return false;
    }
  }
  chmod(file.c_str(), 0600);
  return true;
}

bool tokenKept(const fs::path& dataHome, const std::string& token) {
  // Parsed without exceptions: a missing or malformed file gives a non-object, hence false.
  const auto prefs = nlohmann::json::parse(readFile(preferencesFile(dataHome)), nullptr, false);
  if (!prefs.is_object()) return false;
  auto it = prefs.find("vm_token");
  return it != prefs.end() && it->is_string() && it->get<std::string>() == token;
}

bool openAllTabs(Child& child, XDisplay& display, int64_t firstFrameUs, TabTiming timing, std::string& error) {
  // The window is shown with the first frame; a moment may pass before it is mapped.
  XDisplay::Window window = 0;
  for (const int64_t deadline = monotonicUs() + 10'000'000; !(window = display.windowOf(child.pid()));) {
    if (!child.running(error)) return false;
    if (monotonicUs() > deadline) {
      error = "its window did not appear within 10 s of its first frame";
      return false;
    }
    // On an interrupt the loop ends with no window; the sleep below then returns false at once and
    // reports it.
    if (!sleepMs(20)) break;
  }
  // The splash gives way to the home shell on its own.
  if (!sleepMs(std::max<int64_t>(0, (firstFrameUs - monotonicUs()) / 1000 + timing.homeMs))) {
    error = "interrupted";
    return false;
  }
  if (!child.running(error) || !display.focus(window, error)) return false;

  // Ctrl+1 is pressed too, though its before and after pictures are not compared.
  for (int tab = 1; tab <= 5; ++tab) {
    const auto before = display.picture(window);
    if (!display.pressCtrlDigit(tab, error)) return false;
    if (!sleepMs(timing.tabMs)) {
      error = "interrupted";
      return false;
    }
    if (!child.running(error)) return false;
    const auto after = display.picture(window);
    if (!before || !after) {
      error = "cannot read what its window shows";
      return false;
    }
    // Tab 1 is already showing; each of the others must change the window.
    if (tab > 1 && *before == *after) {
      error = "Ctrl+" + std::to_string(tab) +
              " changed nothing in its window: the home shell was not showing (try a longer --home-ms)";
      return false;
    }
  }
  return true;
}

}  // namespace bench
