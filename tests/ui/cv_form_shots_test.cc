// The CV form's four tabs in both themes. With VELMORA_SHOTS_DIR set, each
// is saved there as cv-<tab>-<theme>.png.

#include <gtest/gtest.h>

#include "app/theme/app_theme.h"
#include "features/profile/cv_form.h"
#include "features/profile/profile_edit_page.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// Captures each of the CV form's four tabs in the light and then the dark theme. One ScreenHarness
// scripts a filled-in profile and one-item reference lists whose ids match the profile's region,
// district, quarter and organization, so every dropdown can show a name. Each pass opens a fresh
// ProfileEditPage, waits for the form, for the district dropdown's name and for the first field's
// focus, then presses each tab button in turn and saves the window. refList() wraps id and name
// pairs in the {"data": [...]} shape that the reference endpoints return.
Json refList(std::vector<std::pair<int64_t, std::string>> items) {
  Json a = Json::array();
  for (auto& [id, name] : items) a.push_back({{"id", id}, {"name", name}});
  return Json{{"data", a}};
}

TEST(CvFormShots, CvFormTabs) {
  ScreenHarness h;
  // residence_region_id 1 and residence_district_id 11 match the scripted region and district
  // below, so the cascade resolves to named choices.
  h.server.on("GET", "/api/v1/profile",
              ScriptedResponse::json(
                  200, Json{{"profile",
                             {{"name", "Dilnoza Karimova"},
                              {"email", "dilnoza.karimova@velmora.uz"},
                              {"phone", "+998 90 123 45 67"},
                              {"position", "Bosh mutaxassis"},
                              {"birth_date", "1990-03-05"},
                              {"gender", "female"},
                              {"height", 165},
                              {"passport_series", "AB"},
                              {"residence_region_id", 1},
                              {"residence_district_id", 11},
                              {"organization_id", 3},
                              {"edu_bachelor_university", "O'zbekiston Milliy universiteti"},
                              {"achievements", "Byudjet tizimini raqamlashtirish loyihasiga rahbarlik qildim"},
                              {"languages", {"O'zbek tili", "Rus tili", "Ingliz tili"}},
                              {"work_experiences",
                               {{{"org", "Toshkent shahar hokimligi"},
                                 {"position", "Bosh mutaxassis"},
                                 {"from_year", 2019},
                                 {"is_leadership", true}}}}}},
                            {"profile_status", "pending"}}));
  h.server.on("GET", "/api/v1/regions", ScriptedResponse::json(200, refList({{1, "Toshkent shahri"}})));
  h.server.on("GET", "/api/v1/organizations", ScriptedResponse::json(200, refList({{3, "Toshkent shahar hokimligi"}})));
  h.server.on("GET", "/api/v1/regions/1/districts", ScriptedResponse::json(200, refList({{11, "Chilonzor tumani"}})));
  h.server.on("GET", "/api/v1/districts/11/quarters", ScriptedResponse::json(200, refList({{111, "Qatortol mahallasi"}})));
  // Indexed in step with CvForm::kTabs, so the tab pressed and the file name describe the same
  // tab.
  const char* names[] = {"personal", "education", "experience", "extra"};
  for (bool dark : {false, true}) {
    applyTheme(dark);
    auto* page = h.open(new ProfileEditPage(h.repository));
    ASSERT_TRUE(h.until([&] { return page->form() != nullptr; }));
    // The district's name appears only after the districts of region 1 have arrived, so the shot
    // does not show a half-loaded cascade.
    ASSERT_TRUE(h.until([&] { return page->form()->dropdown("Tuman").shownText() == "Chilonzor tumani"; }));
    // The first field takes the focus on a later turn, and shows its hint then.
    ASSERT_TRUE(h.until([&] {
      auto* focus = h.window().get_focus();
      return focus && focus->is_ancestor(*page->form());
    }));
    for (int tab = 0; tab < 4; ++tab) {
      // Tabs are pressed by their label from CvForm::kTabs, and currentTab() must follow the
      // index.
      press(*findButton(*page, CvForm::kTabs[tab]));
      EXPECT_EQ(page->form()->currentTab(), tab);
      lookOver(h.window(), std::string("cv-") + names[tab], dark);
    }
    h.navigator().pop();
  }
  // Resets the light theme so later tests in the same process start from it.
  applyTheme(false);
}

}  // namespace
}  // namespace vm::test
