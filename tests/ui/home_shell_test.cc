#include <gtest/gtest.h>

#include <algorithm>

#include "app/app_config_store.h"
#include "features/shell/home_shell.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

struct HomeShellTest : ::testing::Test {
  void TearDown() override { AppConfigStore::instance().setConfig(std::nullopt); }
};

TEST_F(HomeShellTest, RequiredUpdateShowsOnlyTheUpdateScreen) {
  AppConfigData config;
  config.updateRequired = true;
  config.latestVersion = "1.2.0";
  AppConfigStore::instance().setConfig(config);
  ScreenHarness h;
  auto* shell = new HomeShell(h.repository, h.services);
  (void)h.navigator().clearAndPush(shell);  // as after sign-in: the shell stands alone
  settle();
  EXPECT_NE(findText(*shell, "Yangilanish talab qilinadi"), nullptr);
  EXPECT_NE(findText(*shell, "Ilovaning yangi versiyasi (1.2.0) mavjud. Davom etish uchun ilovani yangilang."), nullptr);
  EXPECT_NE(findText(*shell, "Joriy versiya: 1.0.0"), nullptr);
  EXPECT_EQ(findText(*shell, "Asosiy"), nullptr);  // no bottom bar
  EXPECT_EQ(shell->page(0), nullptr);               // no tabs
  // Nothing dismisses it.
  pressKey(h.window(), GDK_KEY_Escape);
  EXPECT_EQ(h.navigator().top(), shell);
}

TEST_F(HomeShellTest, TabsAreKeptAliveAndSwitchedByBarAndKeyboard) {
  ScreenHarness h;
  auto* shell = h.open(new HomeShell(h.repository, h.services));
  for (const char* label : {"Asosiy", "Davomat", "Tanlovlar", "Sertifikat", "Profil"})
    EXPECT_NE(findButton(*shell, label), nullptr) << label;
  Screen* first = shell->page(0);
  press(*findButton(*shell, "Davomat"));
  EXPECT_EQ(shell->selectedIndex(), 1);
  pressKey(h.window(), GDK_KEY_5, GDK_CONTROL_MASK);
  EXPECT_EQ(shell->selectedIndex(), 4);
  pressKey(h.window(), GDK_KEY_1, GDK_CONTROL_MASK);
  EXPECT_EQ(shell->selectedIndex(), 0);
  // The same page object came back: nothing was rebuilt.
  EXPECT_EQ(shell->page(0), first);
  EXPECT_TRUE(first->isShown());
}

// A tab that hides its title bar keeps it hidden when the shell shows its pages.
TEST_F(HomeShellTest, TheDashboardTabShowsNoTitleBar) {
  ScreenHarness h;
  auto* shell = h.open(new HomeShell(h.repository, h.services));
  settle();
  const auto texts = shownTexts(*shell->page(0));
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Asosiy"), 0);
}

}  // namespace
}  // namespace vm::test
