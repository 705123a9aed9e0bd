/*
 * Turns any given name into a plain file name and saves bytes under it without ever replacing an
 * existing file. saveBytesIn cleans the name with safeFileName, writes the bytes to a hidden
 * temporary file in the target folder and syncs it to disk. It then tries the clean name, then "
 * (2)", " (3)" and so on, until place succeeds or fails for a reason other than the name being
 * taken. saveDownload and saveBytes aim it at downloadDirectory, and openSavedFile hands a saved
 * path, as a file URI, to the host's opener or to Gio.
 */
#include "core/utils/file_saver.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include <gio/gio.h>
#include <glib.h>

#include "toolkit/url_opener.h"

namespace vm {

namespace {

// The stem used when nothing usable is left before the extension.
constexpr const char* kFallbackStem = "sertifikat";
constexpr size_t kMaxStemBytes = 200;  // room for " (999)" and an extension within 255
constexpr size_t kMaxExtensionBytes = 16;
// After this many taken names the save gives up and answers nothing.
constexpr int kMaxCopies = 9999;

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Drops control characters and cuts everything up to the last separator.
std::string plainUtf8Base(const std::string& name) {
  // Invalid byte sequences are replaced first, so the loop always steps over whole characters; the
  // copy is freed below.
  gchar* valid = g_utf8_make_valid(name.c_str(), gssize(name.size()));
  std::string out;
  for (const gchar* p = valid; *p; p = g_utf8_next_char(p)) {
    gunichar c = g_utf8_get_char(p);
    // A separator throws away what came before it, so "a/b\\c.pdf" leaves "c.pdf".
    if (c == '/' || c == '\\') {
      out.clear();
      continue;
    }
    // Also drops the Unicode line and paragraph separators, which are not control characters.
    if (g_unichar_iscntrl(c) || c == 0x2028 || c == 0x2029) continue;
    out.append(p, size_t(g_utf8_next_char(p) - p));
  }
  g_free(valid);
  return out;
}

std::string trimSpaces(std::string s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// At most `max` bytes, not cutting a character in two.
std::string cutUtf8(const std::string& s, size_t max) {
  if (s.size() <= max) return s;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

struct NameParts {
  std::string stem;
  std::string extension;  // with its dot, or empty
};

NameParts split(const std::string& name) {
  size_t dot = name.rfind('.');
  // The dot counts toward the limit, so an extension may be at most 16 bytes with its dot; a
  // trailing dot or no dot leaves the whole name as the stem.
  if (dot == std::string::npos || dot + 1 == name.size() || name.size() - dot > kMaxExtensionBytes) return {name, ""};
  std::string ext = name.substr(dot);
  // "report.pdf" splits into "report" and ".pdf", but "v1.2 draft" stays whole because of the
  // space; ".bashrc" gives an empty stem.
  for (char c : ext.substr(1))
    if (!g_ascii_isalnum(c)) return {name, ""};
  return {name.substr(0, dot), ext};
}

std::string cleanStem(std::string stem) {
  stem = trimSpaces(std::move(stem));
  size_t b = 0;
  while (b < stem.size() && (stem[b] == '.' || stem[b] == ' ')) ++b;
  stem = cutUtf8(stem.substr(b), kMaxStemBytes);
  return stem.empty() ? kFallbackStem : stem;
}

bool writeAll(int fd, const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // An interrupted write is retried; a zero-byte write or any other error fails.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += size_t(n);
  }
  // The data reaches the disk before any name points at it.
  return ::fsync(fd) == 0;
}

enum class Placed { yes, taken, failed };

// Gives the finished temporary file its name, unless that name is taken.
Placed place(const std::string& temp, const std::string& target) {
  // link refuses an existing name, so nothing is overwritten, and the temporary file stays for the
  // next numbered try.
  if (::link(temp.c_str(), target.c_str()) == 0) return Placed::yes;
  if (errno == EEXIST) return Placed::taken;
  // Folders without hard links (some removable or network ones).
  if (::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return Placed::yes;
  // On success the temporary file has been moved, not copied.
  return errno == EEXIST ? Placed::taken : Placed::failed;
}

void syncDirectory(const std::string& dir) {
  // Syncing the folder makes the new entry durable; if it cannot be opened this is skipped
  // silently.
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string downloadDirectory() {
  const char* xdg = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
  // The XDG folder counts only when it is set, non-empty and an existing directory.
  if (xdg && *xdg && isDirectory(xdg)) return xdg;
  return g_get_home_dir();
}

std::string safeFileName(const std::string& name) {
  NameParts parts = split(trimSpaces(plainUtf8Base(name)));
  return cleanStem(parts.stem) + parts.extension;
}

std::optional<std::string> saveBytesIn(const std::string& dir, const Bytes& bytes, const std::string& fileName) {
  // The name is split again here so the copy number can go between the stem and the extension.
  NameParts parts = split(safeFileName(fileName));
  gchar* tempPath = g_build_filename(dir.c_str(), ".velmora-XXXXXX", nullptr);
  std::string temp = tempPath;
  g_free(tempPath);
  // mkostemp fills in the X's in temp's own buffer, so temp then holds the real path; being inside
  // dir keeps link and rename on one filesystem.
  int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  // mkostemp creates the file as 0600, so it is widened to 0644 for the saved file.
  bool written = ::fchmod(fd, 0644) == 0 && writeAll(fd, bytes);
  // close runs even after a failed write, and a failing close also counts as not written.
  written = ::close(fd) == 0 && written;
  std::optional<std::string> saved;
  for (int copy = 1; written && copy <= kMaxCopies; ++copy) {
    // Copy 1 has no number; stem "a", extension ".pdf" and copy 3 give "a (3).pdf".
    std::string name = parts.stem + (copy == 1 ? "" : " (" + std::to_string(copy) + ")") + parts.extension;
    gchar* target = g_build_filename(dir.c_str(), name.c_str(), nullptr);
    Placed placed = place(temp, target);
    if (placed == Placed::yes) saved = std::string(target);
    g_free(target);
    if (placed != Placed::taken) break;
  }
  ::unlink(temp.c_str());  // gone already when it was renamed
  if (saved) syncDirectory(dir);
  return saved;
}

std::optional<std::string> saveDownload(const Bytes& bytes, const std::string& fileName) {
  return saveBytesIn(downloadDirectory(), bytes, fileName);
}

// The saved path is dropped; only success is reported.
bool saveBytes(const Bytes& bytes, const std::string& fileName) { return saveDownload(bytes, fileName).has_value(); }

bool openSavedFile(const std::string& path) {
  // Null when the path cannot be turned into a file URI.
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (!uri) return false;
  std::string address = uri;
  g_free(uri);
  // The host's opener when it has one; Gio's default application otherwise.
  if (UrlOpener::instance().open(address)) return true;
  return g_app_info_launch_default_for_uri(address.c_str(), nullptr, nullptr);
}

}  // namespace vm
