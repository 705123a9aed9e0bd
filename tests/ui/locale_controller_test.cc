/*
 * Checks LocaleController over a PreferenceStore file in a fresh temporary directory. The tests
 * cover which stored codes load, when listeners are told, and what is written under the vm_locale
 * key.
 */
#include <glib/gstdio.h>
#include <gtest/gtest.h>

#include <optional>

#include "app/locale_controller.h"
#include "data/api/preference_store.h"

namespace vm {
namespace {

struct LocaleTest : ::testing::Test {
  // g_dir_make_tmp replaces the X's with a unique name. TearDown removes the file and the
  // directory and frees this string.
  gchar* dir = g_dir_make_tmp("velmora-locale-XXXXXX", nullptr);
  std::string path = std::string(dir) + "/preferences.json";
  PreferenceStore prefs{path};
  LocaleController locale{prefs};
  int changes = 0;

  void SetUp() override { locale.signalChanged().connect([this] { ++changes; }); }
  void TearDown() override {
    g_remove(path.c_str());
    g_rmdir(dir);
    g_free(dir);
  }
};

// Only the exact lowercase codes ru and en are taken. Absent, unknown or uppercase values all fall
// back to uz. A fresh controller per case makes each load start from the default.
TEST_F(LocaleTest, LoadAcceptsOnlySupportedCodes) {
  struct Case {
    std::optional<std::string> stored;
    const char* expected;
  };
  for (const Case& c : {Case{std::nullopt, "uz"}, Case{std::string("de"), "uz"}, Case{std::string("RU"), "uz"},
                        Case{std::string("ru"), "ru"}, Case{std::string("en"), "en"}}) {
    if (c.stored)
      prefs.setString("vm_locale", *c.stored);
    else
      prefs.remove("vm_locale");
    LocaleController fresh(prefs);
    fresh.load();
    EXPECT_EQ(fresh.locale(), c.expected) << c.stored.value_or("(absent)");
  }
}

// Setting the same code twice signals once but writes the store both times, so a removed key comes
// back.
TEST_F(LocaleTest, SetTellsListenersOnlyOnChangeButAlwaysStores) {
  locale.set("ru");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(prefs.getString("vm_locale"), "ru");

  prefs.remove("vm_locale");
  locale.set("ru");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(prefs.getString("vm_locale"), "ru");  // written again
}

TEST_F(LocaleTest, UnsupportedCodeChangesNothingAndStoresNothing) {
  locale.set("de");
  EXPECT_EQ(locale.locale(), "uz");
  EXPECT_EQ(changes, 0);
  EXPECT_FALSE(prefs.getString("vm_locale").has_value());
}

}  // namespace
}  // namespace vm
