/*
 * Checks that the update banner appears only for an optional update, and that its button opens the
 * configured download address. Each case builds its own config store, banner and test window. The
 * shared URL opener's handlers are swapped for ones that record each address instead of opening
 * it.
 */
#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "features/update/update_banner.h"
#include "toolkit/url_opener.h"
#include "ui/kit/screen_kit.h"

namespace vm::test {
namespace {

TEST(UpdateBanner, ShowsOnlyForAnOptionalUpdateAndOpensTheDownload) {
  std::vector<std::string> opened;
  UrlOpener::instance().setHandlers([](const std::string&) { return true; },
                                    [&](const std::string& u) { opened.push_back(u); return true; });
  struct Case {
    const char* latest;
    bool required;
    bool shown;
  };
  // An equal latest version hides the banner, a newer optional one shows it, and a required one
  // hides it.
  for (const Case& c : {Case{"1.0.0", false, false}, Case{"1.0.1", false, true}, Case{"1.0.1", true, false}}) {
    AppConfigData config;
    config.latestVersion = c.latest;
    config.updateRequired = c.required;
    config.iosUrl = "https://velmora.uz/download";
    AppConfigStore store;
    store.setConfig(config);
    auto* banner = new UpdateBanner(store);
    TestWindow win(banner);
    settle();
    EXPECT_EQ(banner->get_mapped(), c.shown) << c.latest;
    if (c.shown) {
      EXPECT_NE(findText(*banner, "Yangi versiya mavjud"), nullptr);
      EXPECT_NE(findText(*banner, "1.0.0 \u2192 1.0.1"), nullptr);
      press(*findButton(*banner, "Yangilash"));
      // The list accumulates across cases, but only one case shows the banner, so exactly one
      // address is expected.
      EXPECT_EQ(opened, std::vector<std::string>{"https://velmora.uz/download"});
    }
  }
  // Restores the default handlers, since the opener is a singleton shared with later tests.
  UrlOpener::instance().setHandlers(nullptr, nullptr);
}

}  // namespace
}  // namespace vm::test
