// The profile tab, settings, devices, record and proposal screens in both
// themes. With VELMORA_SHOTS_DIR set, each is saved there as <screen>-<theme>.png.

#include <gtest/gtest.h>

#include "app/app_config_store.h"
#include "app/theme/app_theme.h"
#include "features/profile/profile_page.h"
#include "features/record/propose_page.h"
#include "features/record/record_page.h"
#include "features/settings/sessions_page.h"
#include "features/settings/settings_page.h"
#include "ui/kit/screen_kit.h"
#include "ui/kit/screenshot.h"

namespace vm::test {
namespace {

// For the light theme and then the dark one, each screen is opened on its own, awaited where it
// loads data, saved, and popped before the next opens. The settings screen is saved as soon as it
// opens, since no wait stands before it.
TEST(AccountShots, ProfileSettingsDevicesAndRecord) {
  ScreenHarness h;
  AppConfigData config;
  config.pushEnabled = true;
  config.supportEmail = "support@velmora.uz";
  // The config store is one shared instance, so this config is set before any page opens and
  // cleared again after the loop, keeping it away from later tests.
  AppConfigStore::instance().setConfig(config);
  // The profile wait below looks for the approved-status text, so it depends on this reply's
  // profile_status.
  h.server.on("GET", "/api/v1/auth/me",
              ScriptedResponse::json(200, Json{{"user",
                                                {{"id", 1},
                                                 {"name", "Dilnoza Karimova"},
                                                 {"email", "dilnoza.karimova@velmora.uz"},
                                                 {"phone", "+998 90 123 45 67"},
                                                 {"position", "Bosh mutaxassis"},
                                                 {"organization", {{"id", 3}, {"name", "Toshkent shahar hokimligi"}}},
                                                 {"profile_status", "approved"},
                                                 {"face_id", {{"registered", true}}}}}}));
  // Session ids come as strings and as a number, and only the first is marked current. The
  // sessions wait keys on the second entry's device name.
  h.server.on("GET", "/api/v1/auth/sessions", ScriptedResponse::json(200, Json::parse(R"({"sessions":[
      {"id":"joriy","device_name":"Velmora mobil","current":true,"last_used_at":"2026-12-15 09:30"},
      {"id":17,"device_name":"Samsung Galaxy A54","last_used_at":"2026-12-14 18:42"},
      {"id":"web-23","device_name":"Chrome · Windows 11","last_used_at":"2026-12-09 10:05"}]})")));
  // The record carries a rejected pending change with a reason, and the record wait looks for the
  // rejection heading. Only phone and education are listed as editable.
  h.server.on("GET", "/api/v1/record", ScriptedResponse::json(200, Json::parse(R"({
      "record": {"id": 1204, "full_name": "Karimova Dilnoza Shuhratovna", "birth_date": "1991-04-17",
                 "current_position": "Bosh mutaxassis", "position_since": "2021-03-01",
                 "organization": {"id": 3, "name": "Toshkent shahar hokimligi"},
                 "residence": "Toshkent shahri, Yunusobod tumani", "nationality": "o'zbek",
                 "languages": "o'zbek, rus, ingliz", "children_count": 2, "updated_at": "2026-11-28 14:20"},
      "pending_change": {"id": 38, "status": "rejected", "changes": {"phone": "+998 97 000 11 22"},
                         "rejection_reason": "Diplom nusxasi ilova qilinmagan."},
      "editable_fields": ["phone", "education"]})")));
  auto save = [&](const std::string& name, bool dark) { lookOver(h.window(), name, dark); };
  for (bool dark : {false, true}) {
    applyTheme(dark);
    // Pages are created with new and handed to h.open. Each pop leaves the next page to open on
    // its own.
    auto* profile = h.open(new ProfilePage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*profile, "Profil: Tasdiqlangan") != nullptr; }));
    save("profile", dark);
    h.navigator().pop();

    auto* settings = h.open(new SettingsPage(h.repository, h.services));
    save("settings", dark);
    h.navigator().pop();

    auto* sessions = h.open(new SessionsPage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*sessions, "Samsung Galaxy A54") != nullptr; }));
    save("sessions", dark);
    h.navigator().pop();

    auto* record = h.open(new RecordPage(h.repository));
    ASSERT_TRUE(h.until([&] { return findText(*record, "Taklif rad etildi") != nullptr; }));
    save("record", dark);
    h.navigator().pop();

    // The propose page is given four fields, two of which, graduated and languages, are not among
    // the record reply's editable_fields.
    h.open(new record::ProposePage(h.repository, {"education", "phone", "graduated", "languages"}));
    save("record-propose", dark);
    h.navigator().pop();
    (void)settings;
  }
  // Back to the light theme so that later tests start from it.
  applyTheme(false);
  AppConfigStore::instance().setConfig(std::nullopt);
}

}  // namespace
}  // namespace vm::test
