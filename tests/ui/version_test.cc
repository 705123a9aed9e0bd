/*
 * Tests version comparison, the update status derived from the app configuration, and the guarded
 * opening of download and service addresses. The comparison cases pin the parsing rules: numeric
 * pieces, missing pieces as zero, build suffixes ignored, pieces with letters as zero, and trimmed
 * whitespace. OpenerTest swaps the singleton URL opener's handlers for recorders and resets the
 * singleton config store afterwards, so no state leaks between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_config_store.h"
#include "app/version.h"
#include "toolkit/url_opener.h"

namespace vm {
namespace {

TEST(Versions, CompareByNumericPieces) {
  struct Case {
    const char* a;
    const char* b;
    int sign;
  };
  for (const Case& c : std::vector<Case>{
           {"1.0.0", "1.0.0", 0},
           {"1.0.0", "1.0.1", -1},
           {"1.0.0", "1.1", -1},      // the missing third piece counts as 0
           {"1.0.0", "1.0", 0},
           {"1.0.0", "1.0.0+45", 0},  // build numbers are ignored
           {"1.0.0", "1.0.0.1", -1},
           {"1.0.0", "v9.0.0", 1},    // a piece with a letter counts as 0
           {"1.10.0", "1.9.0", 1},    // numbers, not text
           {" 2 . 0 ", "1.9", 1},     // pieces are trimmed
           {"", "0.0.0", 0},
       }) {
    int r = compareVersions(c.a, c.b);
    // Reduces any result to -1, 0 or 1, so only the sign of compareVersions is checked; for
    // example r = -7 gives 0 - 1 = -1.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST(Versions, StatusFromTheConfiguration) {
  auto config = [](const char* min, const char* latest, bool required) {
    AppConfigData c;
    c.minVersion = min;
    c.latestVersion = latest;
    c.updateRequired = required;
    return std::optional<AppConfigData>(c);
  };
  struct Case {
    std::optional<AppConfigData> config;
    UpdateStatus expected;
    const char* what;
  };
  // A minimum of "1.1" gives required even with the flag off, while a latest of "1.0.1" only gives
  // optional.
  for (const Case& c : std::vector<Case>{
           {std::nullopt, UpdateStatus::none, "no configuration"},
           {config("1.0.0", "1.0.0", false), UpdateStatus::none, "same versions"},
           {config("1.0.0", "1.0.1", false), UpdateStatus::optional, "patch above"},
           {config("1.1", "1.1", false), UpdateStatus::required, "two-piece min above"},
           {config("1.0.0+7", "1.0.0", false), UpdateStatus::none, "min with build number"},
           {config("1.0.0", "1.0", false), UpdateStatus::none, "two-piece latest equal"},
           {config("1.0.0", "1.0.0.1", false), UpdateStatus::optional, "fourth piece"},
           {config("1.0.0", "x99.0.0", false), UpdateStatus::none, "letter in latest"},
           {config("0.9.0", "1.0.0", true), UpdateStatus::required, "required flag wins"},
       }) {
    EXPECT_EQ(updateStatusFor(c.config), c.expected) << c.what;
  }
}

struct OpenerTest : ::testing::Test {
  std::vector<std::string> opened;
  bool canOpen = true;
  void SetUp() override {
    UrlOpener::instance().setHandlers([this](const std::string&) { return canOpen; },
                                      [this](const std::string& u) {
                                        opened.push_back(u);
                                        return true;
                                      });
  }
  void TearDown() override {
    UrlOpener::instance().setHandlers(nullptr, nullptr);
    // Clears the shared store so a configuration set by one test cannot affect the next.
    AppConfigStore::instance().setConfig(std::nullopt);
  }
};

// The first call has only iosUrl and opens it; once androidUrl is also set, that one is chosen
// instead.
TEST_F(OpenerTest, DownloadPrefersAndroidThenIos) {
  AppConfigData c;
  c.iosUrl = "https://velmora.uz/ios";
  AppConfigStore::instance().setConfig(c);
  openDownload();
  c.androidUrl = "https://velmora.uz/linux";
  AppConfigStore::instance().setConfig(c);
  openDownload();
  EXPECT_EQ(opened, (std::vector<std::string>{"https://velmora.uz/ios", "https://velmora.uz/linux"}));
}

TEST_F(OpenerTest, OnlyWebAddressesThatCanBeOpenedAreOpened) {
  for (const char* url : {"", "not an address", "file:///etc/passwd", "javascript:alert(1)", "smb://host/share"})
    EXPECT_FALSE(openServiceAddress(std::string(url))) << url;
  EXPECT_FALSE(openServiceAddress(std::nullopt));
  // With the can-open check refusing, even a valid https address is rejected, and nothing reaches
  // the open handler.
  canOpen = false;
  EXPECT_FALSE(openServiceAddress(std::string("https://velmora.uz")));
  EXPECT_TRUE(opened.empty());
  canOpen = true;
  // The scheme check ignores letter case, so "HTTP" is accepted like "http".
  EXPECT_TRUE(openServiceAddress(std::string("HTTP://velmora.uz/x")));
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace vm
