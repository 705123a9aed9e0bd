#pragma once
// Fresh folders for tests that write files.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vm::test {

// A new empty folder under the system temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // `name` inside the folder (not created).
  std::string file(const std::string& name) const;

 private:
  std::string path_;
};

// The names in a folder, sorted; none when it does not exist.
std::vector<std::string> entriesOf(const std::string& dir);

// Points XDG_DATA_HOME at a fresh folder for the test and restores it after.
// GLib reads XDG_DATA_HOME once per process (g_get_user_data_dir caches it),
// so code under test should take its paths from dataHome() where it can,
// e.g. a PreferenceStore built on an explicit path.
class TempDataHomeTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& dataHome() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }

 private:
  TempDir dir_;
  std::optional<std::string> saved_;
};

}  // namespace vm::test
