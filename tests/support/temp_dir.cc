#include "support/temp_dir.h"

#include <glib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

namespace vm::test {

TempDir::TempDir() {
  GError* err = nullptr;
  gchar* p = g_dir_make_tmp("velmora-test-XXXXXX", &err);
  if (!p) {
    std::string msg = err ? err->message : "cannot create a temp folder";
    g_clear_error(&err);
    throw std::runtime_error(msg);
  }
  path_ = p;
  g_free(p);
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

std::vector<std::string> entriesOf(const std::string& dir) {
  std::vector<std::string> out;
  if (GDir* d = g_dir_open(dir.c_str(), 0, nullptr)) {
    while (const char* name = g_dir_read_name(d)) out.emplace_back(name);
    g_dir_close(d);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void TempDataHomeTest::SetUp() {
  if (const char* old = g_getenv("XDG_DATA_HOME")) saved_ = old;
  g_setenv("XDG_DATA_HOME", dir_.path().c_str(), TRUE);
}

void TempDataHomeTest::TearDown() {
  if (saved_)
    g_setenv("XDG_DATA_HOME", saved_->c_str(), TRUE);
  else
    g_unsetenv("XDG_DATA_HOME");
}

}  // namespace vm::test
