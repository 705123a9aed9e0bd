// The remembered window: what is read back from the preference file, and
// what a damaged value turns into.

#include "data/api/window_state.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/api/preference_store.h"
#include "support/temp_dir.h"

namespace vm {
namespace {

// Accepts only "WxH" with an optional " maximized"; the cases show the edges: width 199 refused
// and 200 taken, height 16384 taken and 16385 refused, overflowing digits refused.
TEST(WindowStateTest, ReadsOnlyWholeSensibleSizes) {
  struct Case {
    const char* text;
    std::optional<WindowState> want;
  };
  const Case cases[] = {
      {"1280x720", WindowState{1280, 720, false}},
      {"1920x1080 maximized", WindowState{1920, 1080, true}},
      {"200x16384", WindowState{200, 16384, false}},
      {"", std::nullopt},
      {"maximized", std::nullopt},
      {" maximized", std::nullopt},
      {"1280", std::nullopt},
      {"1280x", std::nullopt},
      {"x720", std::nullopt},
      {"1280x720x3", std::nullopt},
      {"-1280x720", std::nullopt},
      {"1280 x 720", std::nullopt},
      {"0x0", std::nullopt},
      {"199x720", std::nullopt},
      {"1280x16385", std::nullopt},
      {"99999999999x720", std::nullopt},
      {"1280x720 minimized", std::nullopt},
  };
  // The quoted text is printed on failure, so empty and space-only inputs stay visible.
  for (const auto& c : cases) EXPECT_EQ(WindowState::parse(c.text), c.want) << '"' << c.text << '"';
}

// Other keys are set first to show that load ignores them and that save leaves them unchanged.
TEST(WindowStateTest, KeepsToItsOwnKeyInThePreferenceFile) {
  test::TempDir dir;
  PreferenceStore store(dir.file("preferences.json"));
  store.setString("vm_token", "t-1");
  store.setString("vm_locale", "uz");
  EXPECT_EQ(WindowState::load(store), std::nullopt);
  for (WindowState s : {WindowState{1440, 900, true}, WindowState{1024, 700, false}}) {
    ASSERT_TRUE(s.save(store));
    EXPECT_EQ(WindowState::load(store), s);
  }
  EXPECT_EQ(store.getString("vm_token"), "t-1");
  EXPECT_EQ(store.getString("vm_locale"), "uz");
  // A value that does not parse loads as nothing, not as an error.
  store.setString("vm_window", "oyna");
  EXPECT_EQ(WindowState::load(store), std::nullopt);
}

// Save reports failure through its result, not by throwing, when the path is a folder.
TEST(WindowStateTest, UnwritableFileIsNotAFailureOfTheWindow) {
  test::TempDir dir;
  // A folder where the file should be: nothing can be written there.
  PreferenceStore store(dir.file("blocked"));
  std::filesystem::create_directories(dir.file("blocked"));
  EXPECT_FALSE((WindowState{1280, 720, false}).save(store));
}

}  // namespace
}  // namespace vm
