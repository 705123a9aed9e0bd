// Saving downloads: safe names, no overwriting, whole files only.

#include <gtest/gtest.h>
#include <glib/gstdio.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "core/utils/file_saver.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Reads in binary mode, so the zero and 0xFF bytes in kPdf compare exactly.
std::string contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names are sorted so that comparisons do not depend on the order in which the directory lists
// them.
std::vector<std::string> entries(const std::string& dir) {
  std::vector<std::string> out;
  GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
  while (const char* name = g_dir_read_name(d)) out.push_back(name);
  g_dir_close(d);
  std::sort(out.begin(), out.end());
  return out;
}

// Holds a zero byte and a 0xFF byte, so any handling that stops at a zero or alters bytes would
// show in the comparisons.
const Bytes kPdf{'%', 'P', 'D', 'F', '-', '1', '.', '5', 0, 0xFF};

// Path parts in either slash style are dropped down to the last name. When no name is left,
// "sertifikat" is used, keeping any extension: ".pdf" becomes "sertifikat.pdf". Leading dots,
// control characters and surrounding spaces are removed, valid UTF-8 stays, and an invalid byte
// becomes U+FFFD.
TEST(SafeFileName, KeepsNamesInsideTheFolder) {
  struct Case {
    const char* given;
    const char* safe;
  };
  for (const Case& c : {
           Case{"VM-2026-000147.pdf", "VM-2026-000147.pdf"},
           Case{"../../x", "x"},
           Case{"../../etc/passwd.pdf", "passwd.pdf"},
           Case{"..\\..\\win.pdf", "win.pdf"},
           Case{"/abs/path/", "sertifikat"},
           Case{".pdf", "sertifikat.pdf"},
           Case{"..", "sertifikat"},
           Case{"", "sertifikat"},
           Case{"...hidden.pdf", "hidden.pdf"},
           Case{"a\nb\tc\x7f.pdf", "abc.pdf"},
           Case{"  Sertifikat A'lo .pdf", "Sertifikat A'lo.pdf"},
           Case{"O\u2018zbekiston.pdf", "O\u2018zbekiston.pdf"},
           Case{"bad\xff.pdf", "bad\uFFFD.pdf"},
       }) {
    EXPECT_EQ(safeFileName(c.given), c.safe) << c.given;
  }
  // Long names are cut, leaving room for a copy number and the extension.
  std::string longName = safeFileName(std::string(400, 'a') + ".pdf");
  // The input is 400 letters plus ".pdf"; the result is at most 220 bytes and still ends in the
  // extension.
  EXPECT_LE(longName.size(), 220u);
  EXPECT_EQ(longName.substr(longName.size() - 4), ".pdf");
}

// Later saves under a name that is taken get " (2)", then " (3)", before the extension, and the
// first file keeps its bytes.
TEST(SaveBytesIn, WritesAndNeverOverwrites) {
  test::TempDir dir;
  auto first = saveBytesIn(dir.path(), kPdf, "VM-1.pdf");
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, dir.file("VM-1.pdf"));
  EXPECT_EQ(contents(*first), std::string(kPdf.begin(), kPdf.end()));

  const Bytes other{'x'};
  EXPECT_EQ(saveBytesIn(dir.path(), other, "VM-1.pdf"), dir.file("VM-1 (2).pdf"));
  EXPECT_EQ(saveBytesIn(dir.path(), other, "VM-1.pdf"), dir.file("VM-1 (3).pdf"));
  EXPECT_EQ(contents(dir.file("VM-1.pdf")), std::string(kPdf.begin(), kPdf.end()));  // untouched
  // No temporary file is left behind.
  EXPECT_EQ(entries(dir.path()), (std::vector<std::string>{"VM-1 (2).pdf", "VM-1 (3).pdf", "VM-1.pdf"}));
}

// "../../x" lands as Downloads/x, and the root holds only Downloads, so nothing is written beside
// the folder. An empty buffer is still saved, under the fallback name.
TEST(SaveBytesIn, HostileNameStaysInTheFolder) {
  test::TempDir root;
  const std::string downloads = root.file("Downloads");
  ASSERT_EQ(g_mkdir(downloads.c_str(), 0700), 0);
  auto saved = saveBytesIn(downloads, kPdf, "../../x");
  ASSERT_TRUE(saved);
  EXPECT_EQ(*saved, downloads + "/x");
  EXPECT_EQ(entries(root.path()), std::vector<std::string>{"Downloads"});
  EXPECT_EQ(saveBytesIn(downloads, kPdf, ""), downloads + "/sertifikat");
  EXPECT_EQ(saveBytesIn(downloads, Bytes{}, ".pdf"), downloads + "/sertifikat.pdf");
}

TEST(SaveBytesIn, UnwritableFolderAnswersNothing) {
  test::TempDir root;
  const std::string locked = root.file("locked");
  ASSERT_EQ(g_mkdir(locked.c_str(), 0500), 0);
  // If the process can write in spite of mode 0500, as root can, the refusal cannot be shown, so
  // the test is skipped.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder modes";
  // A folder without write permission and a folder that does not exist both give an empty result.
  EXPECT_FALSE(saveBytesIn(locked, kPdf, "VM-1.pdf"));
  EXPECT_FALSE(saveBytesIn(root.file("missing"), kPdf, "VM-1.pdf"));
  // Rights are restored before the listing, which must show that the refused save left nothing
  // inside.
  g_chmod(locked.c_str(), 0700);
  EXPECT_TRUE(entries(locked).empty());
}

// A disk that fills up in the middle of the write: no file, whole or half,
// is left behind, and an earlier copy under the same name is untouched.
TEST(SaveBytesIn, AWriteThatFailsHalfwayLeavesNothing) {
  test::TempDir dir;
  ASSERT_TRUE(saveBytesIn(dir.path(), kPdf, "VM-1.pdf"));
  // The current file-size limit is kept so it can be put back after the write.
  struct rlimit before {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Going past the file-size limit raises SIGXFSZ, which ends the process by default; ignoring it
  // makes the write fail with an error instead.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = before;
  // A 4096-byte cap against a 64 KiB write, so the write fails partway through.
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const auto saved = saveBytesIn(dir.path(), Bytes(64 * 1024, 'x'), "VM-1.pdf");
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  // Only the earlier copy remains, with its old bytes: the failed write left no partial or
  // temporary file and did not replace VM-1.pdf.
  EXPECT_EQ(entries(dir.path()), std::vector<std::string>{"VM-1.pdf"});
  EXPECT_EQ(contents(dir.file("VM-1.pdf")), std::string(kPdf.begin(), kPdf.end()));
}

// The XDG download folder comes from the user's folder settings, which GLib
// reads once per process: these run in a fresh copy of this test program
// whose settings point at temporary folders.
constexpr const char* kChildFlag = "VELMORA_DOWNLOAD_CHILD";

// Reruns this test binary, found through /proc/self/exe, with only the named DownloadFolderChild
// test, with XDG_CONFIG_HOME set to configHome and with the child flag set. It returns true only
// if the child both spawned and exited successfully; otherwise the child's standard output is
// reported as a failure.
bool runChild(const std::string& test, const std::string& configHome) {
  gchar* link = g_file_read_link("/proc/self/exe", nullptr);
  std::string self = link ? link : "";
  g_free(link);
  std::vector<std::string> args{self, "--gtest_filter=DownloadFolderChild." + test};
  std::vector<char*> argv;
  // argv points into the strings held by args, so args must stay alive until the spawn is done.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  gchar** env = g_get_environ();
  env = g_environ_setenv(env, "XDG_CONFIG_HOME", configHome.c_str(), TRUE);
  env = g_environ_setenv(env, kChildFlag, "1", TRUE);
  gint status = -1;
  gchar* out = nullptr;
  bool spawned = g_spawn_sync(nullptr, argv.data(), env, G_SPAWN_DEFAULT, nullptr, nullptr, &out, nullptr, &status,
                              nullptr);
  g_strfreev(env);
  bool passed = spawned && g_spawn_check_wait_status(status, nullptr);
  if (!passed) ADD_FAILURE() << (out ? out : "");
  g_free(out);
  return passed;
}

// Writes a user-dirs.dirs that names dir as the download folder, at the root of the folder that
// XDG_CONFIG_HOME will point to.
void pointDownloadsAt(const test::TempDir& config, const std::string& dir) {
  std::ofstream(config.file("user-dirs.dirs")) << "XDG_DOWNLOAD_DIR=\"" << dir << "\"\n";
}

TEST(DownloadFolder, SavesIntoTheXdgDownloadFolder) {
  test::TempDir config, downloads;
  pointDownloadsAt(config, downloads.path());
  // The expected folder reaches the child through the environment, since g_get_environ in runChild
  // copies the current variables.
  g_setenv("VELMORA_TEST_DOWNLOADS", downloads.path().c_str(), TRUE);
  EXPECT_TRUE(runChild("SavesIntoTheXdgDownloadFolder", config.path()));
  g_unsetenv("VELMORA_TEST_DOWNLOADS");
  // The parent checks the child's two saves: the first under the given name, the second numbered
  // (2).
  EXPECT_EQ(contents(downloads.file("VM-2026-000147.pdf")), std::string(kPdf.begin(), kPdf.end()));
  EXPECT_EQ(entries(downloads.path()), (std::vector<std::string>{"VM-2026-000147 (2).pdf", "VM-2026-000147.pdf"}));
}

TEST(DownloadFolder, MissingDownloadFolderFallsBackToHome) {
  test::TempDir config, downloads;
  // Names a folder that does not exist, so the child must fall back.
  pointDownloadsAt(config, downloads.file("yoq"));
  EXPECT_TRUE(runChild("FallsBackToHome", config.path()));
}

TEST(DownloadFolderChild, SavesIntoTheXdgDownloadFolder) {
  // The flag is set only in a spawned child, so in a normal run these tests skip themselves.
  if (!g_getenv(kChildFlag)) GTEST_SKIP() << "runs inside DownloadFolder";
  const std::string downloads = g_getenv("VELMORA_TEST_DOWNLOADS");
  EXPECT_EQ(downloadDirectory(), downloads);
  EXPECT_TRUE(saveBytes(kPdf, "VM-2026-000147.pdf"));
  // The name is already taken by the save just above, so this save gets "(2)".
  EXPECT_EQ(saveDownload(kPdf, "VM-2026-000147.pdf"), downloads + "/VM-2026-000147 (2).pdf");
}

TEST(DownloadFolderChild, FallsBackToHome) {
  if (!g_getenv(kChildFlag)) GTEST_SKIP() << "runs inside DownloadFolder";
  // With the configured folder missing, the home directory is used.
  EXPECT_EQ(downloadDirectory(), g_get_home_dir());
}

}  // namespace
}  // namespace vm
