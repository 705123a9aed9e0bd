// The preference file: owner-only, whole JSON writes, and forgiving reads.

#include "data/api/preference_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/api/json.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Exercises PreferenceStore, which keeps string preferences as a single JSON object in a file at a
// given path. The store creates the file and its parent folder on write. The tests then check
// permission bits through stat, the file's contents as JSON, and what getString returns. readAll
// and writeAll go around the store, either to inspect the file or to plant broken contents before
// the store reads it.
std::string readAll(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeAll(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

unsigned modeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(stat(path.c_str(), &st), 0) << path;
  // Keeps only the permission bits, so a result can be compared directly with 0600 or 0700.
  return st.st_mode & 0777;
}

class PreferenceStoreTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // The parent subfolder does not exist at first, so the first write has to create it.
  std::string path = dir.file("com.velmora.velmora/preferences.json");
  PreferenceStore store{path};
};

TEST_F(PreferenceStoreTest, MissingFileReadsAsEmpty) {
  EXPECT_EQ(store.getString("locale"), std::nullopt);
  // Removing a key when there is no file must not create one.
  store.remove("locale");
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(PreferenceStoreTest, WritesCreateAnOwnerOnlyJsonFile) {
  store.setString("locale", "uz");
  EXPECT_EQ(modeOf(path), 0600u);
  EXPECT_EQ(modeOf(dir.file("com.velmora.velmora")), 0700u);
  EXPECT_EQ(Json::parse(readAll(path)), (Json{{"locale", "uz"}}));
  EXPECT_EQ(store.getString("locale"), "uz");
  // Written whole through a temporary that is renamed over it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.file("com.velmora.velmora")),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(PreferenceStoreTest, OlderLooserFileBecomesOwnerOnly) {
  std::filesystem::create_directories(dir.file("com.velmora.velmora"));
  writeAll(path, R"({"locale":"ru"})");
  // Opens the file to group and world reading, so the next write by the store has to narrow it
  // back to owner-only.
  chmod(path.c_str(), 0644);
  store.setString("theme", "dark");
  EXPECT_EQ(modeOf(path), 0600u);
}

TEST_F(PreferenceStoreTest, OtherKeysAreKept) {
  store.setString("locale", "uz");
  store.setString("vm_token", "t");
  store.setString("locale", "en");
  store.remove("vm_token");
  EXPECT_EQ(Json::parse(readAll(path)), (Json{{"locale", "en"}}));
}

TEST_F(PreferenceStoreTest, ChangesMadeByAnotherInstanceAreSeen) {
  // Both instances work on the one file. Each write must keep the other's key, and each read must
  // see the other's latest write.
  PreferenceStore other(path);
  store.setString("locale", "uz");
  other.setString("theme", "dark");
  EXPECT_EQ(store.getString("theme"), "dark");
  EXPECT_EQ(other.getString("locale"), "uz");
}

TEST_F(PreferenceStoreTest, UnreadableFileCountsAsEmpty) {
  std::filesystem::create_directories(dir.file("com.velmora.velmora"));
  // Truncated JSON, an array, a bare string, an empty file and stray bytes all read as no value.
  // The next write replaces each of them with a fresh object holding only the new key.
  for (const char* text : {"{\"locale\": \"uz\"", "[\"locale\"]", "\"uz\"", "", "\xff\xfe"}) {
    SCOPED_TRACE(text);
    writeAll(path, text);
    EXPECT_EQ(store.getString("locale"), std::nullopt);
    store.setString("theme", "dark");
    EXPECT_EQ(Json::parse(readAll(path)), (Json{{"theme", "dark"}}));
  }
}

TEST_F(PreferenceStoreTest, NonTextValuesReadAsAbsent) {
  std::filesystem::create_directories(dir.file("com.velmora.velmora"));
  writeAll(path, R"({"n":5,"b":true,"z":null,"o":{"a":"b"},"s":"ok"})");
  // Only JSON strings count. Numbers, booleans, null and objects read as absent rather than being
  // converted.
  for (const char* key : {"n", "b", "z", "o"}) EXPECT_EQ(store.getString(key), std::nullopt) << key;
  EXPECT_EQ(store.getString("s"), "ok");
}

TEST_F(PreferenceStoreTest, UnwritablePlaceThrows) {
  // A plain file sits where the folder should be, so creating the folder fails and the write
  // throws PreferenceError.
  writeAll(dir.file("blocker"), "a file, not a folder");
  PreferenceStore blocked(dir.file("blocker/preferences.json"));
  EXPECT_THROW(blocked.setString("locale", "uz"), PreferenceError);
  // Reading from that unreachable path still gives no value rather than throwing.
  EXPECT_EQ(blocked.getString("locale"), std::nullopt);
}

}  // namespace
}  // namespace vm
