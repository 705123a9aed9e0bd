/*
 * Compares dotted version strings numerically and turns the service's configuration into an update
 * decision and a download address. updateStatusFor ranks required (the flag, or below minVersion)
 * above optional (below latestVersion). The forms without arguments read AppConfigStore's stored
 * configuration. openServiceAddress passes an address to UrlOpener only if it is a non-empty web
 * address that the opener can open.
 */
#include "app/version.h"

#include <glib.h>

#include <vector>

#include "app/app_config_store.h"
#include "toolkit/url_opener.h"

namespace vm {

namespace {

// For example, "1.2.x+7" keeps "1.2.x" and gives {1, 2, 0}; " 3 " trims to 3; an empty string
// gives {0}.
std::vector<long long> pieces(const std::string& version) {
  std::string core = version.substr(0, version.find('+'));
  std::vector<long long> out;
  size_t start = 0;
  while (true) {
    size_t dot = core.find('.', start);
    std::string piece = core.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    gchar* trimmed = g_strstrip(g_strdup(piece.c_str()));
    gint64 n = 0;
    // A piece must be a whole decimal number to count.
    if (!g_ascii_string_to_signed(trimmed, 10, G_MININT64, G_MAXINT64, &n, nullptr)) n = 0;
    g_free(trimmed);
    out.push_back(n);
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return out;
}

}  // namespace

int compareVersions(const std::string& a, const std::string& b) {
  auto pa = pieces(a), pb = pieces(b);
  // Missing pieces count as 0, so "1.0" equals "1.0.0", and "1.10" is newer than "1.9".
  size_t n = std::max(pa.size(), pb.size());
  for (size_t i = 0; i < n; ++i) {
    long long x = i < pa.size() ? pa[i] : 0;
    long long y = i < pb.size() ? pb[i] : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

UpdateStatus updateStatusFor(const std::optional<AppConfigData>& config) {
  if (!config) return UpdateStatus::none;
  // With minVersion "1.2", "1.0.0" compares below it and is required; an empty minVersion reads as
  // {0} and never forces an update.
  if (config->updateRequired || compareVersions(kAppVersion, config->minVersion) < 0) return UpdateStatus::required;
  if (compareVersions(kAppVersion, config->latestVersion) < 0) return UpdateStatus::optional;
  return UpdateStatus::none;
}

UpdateStatus updateStatus() { return updateStatusFor(AppConfigStore::instance().config()); }

std::optional<std::string> platformDownloadUrlFor(const std::optional<AppConfigData>& config) {
  if (!config) return std::nullopt;
  // The Android address wins whenever it is set; otherwise the iOS one is used, which may itself
  // be empty.
  return config->androidUrl ? config->androidUrl : config->iosUrl;
}

std::optional<std::string> platformDownloadUrl() {
  return platformDownloadUrlFor(AppConfigStore::instance().config());
}

bool openServiceAddress(const std::optional<std::string>& url) {
  if (!url || url->empty()) return false;
  // The address comes from the service: only web pages are handed to the desktop.
  if (!UrlOpener::isWebAddress(*url)) return false;
  auto& opener = UrlOpener::instance();
  if (!opener.canOpen(*url)) return false;
  return opener.open(*url);
}

// Nothing happens when there is no address or the desktop cannot open it.
void openDownload() { (void)openServiceAddress(platformDownloadUrl()); }

}  // namespace vm
