// Reading the service's app configuration.

#include "data/models/app_config.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// A complete configuration, shared by the field-by-field test and the HTTP tests.
const Json kFullConfig = Json::parse(R"({
  "version": {"min": "1.0.0", "latest": "1.2.0", "update_required": true,
              "android_url": "https://velmora.uz/download/linux", "ios_url": null},
  "push_enabled": true,
  "oneid_url": "https://id.egov.uz/oauth2/authorize?client_id=velmora",
  "support_email": "support@velmora.uz",
  "locales": ["uz", "ru", "en"],
  "realtime": {"key": "k", "host": "ws.velmora.uz", "port": 443, "scheme": "wss", "auth_endpoint": "/broadcasting/auth"}
})");

// Every key present: ios_url is null and reads as std::nullopt, and the non-empty oneid_url makes
// oneidEnabled() true.
TEST(AppConfig, ReadsAFullConfiguration) {
  AppConfigData c = AppConfigData::fromJson(kFullConfig);
  EXPECT_EQ(c.minVersion, "1.0.0");
  EXPECT_EQ(c.latestVersion, "1.2.0");
  EXPECT_TRUE(c.updateRequired);
  EXPECT_EQ(c.androidUrl, "https://velmora.uz/download/linux");
  EXPECT_EQ(c.iosUrl, std::nullopt);
  EXPECT_TRUE(c.pushEnabled);
  EXPECT_TRUE(c.oneidEnabled());
  EXPECT_EQ(c.supportEmail, "support@velmora.uz");
}

// Absent keys take defaults. latestVersion defaults to "1.0.0" even when min is given as "1.0.3",
// and an empty oneid_url counts as disabled, just like an absent one.
TEST(AppConfig, MissingPartsTakeDefaults) {
  AppConfigData c = AppConfigData::fromJson(Json::parse(R"({"version":{"min":"1.0.3"},"oneid_url":""})"));
  EXPECT_EQ(c.minVersion, "1.0.3");
  EXPECT_EQ(c.latestVersion, "1.0.0");
  EXPECT_FALSE(c.updateRequired);
  EXPECT_FALSE(c.pushEnabled);
  EXPECT_FALSE(c.oneidEnabled());

  // An empty object is readable too, with both versions at "1.0.0" and no support email.
  AppConfigData empty = AppConfigData::fromJson(Json::object());
  EXPECT_EQ(empty.minVersion, "1.0.0");
  EXPECT_EQ(empty.latestVersion, "1.0.0");
  EXPECT_FALSE(empty.oneidEnabled());
  EXPECT_EQ(empty.supportEmail, std::nullopt);
}

// One shape to try: name becomes the test's suffix, json is the input, and readable says whether
// fromJson must succeed.
struct ConfigCase {
  const char* name;
  const char* json;
  bool readable;
};

class AppConfigShapes : public ::testing::TestWithParam<ConfigCase> {};

// A readable case only has to not throw. Otherwise it must throw ReadError specifically, and that
// handler comes before the std::exception handler so any other exception type is reported as the
// wrong error.
TEST_P(AppConfigShapes, WrongTypesAreReadErrors) {
  Json j = Json::parse(GetParam().json);
  if (GetParam().readable) {
    EXPECT_NO_THROW(AppConfigData::fromJson(j));
    return;
  }
  // A ReadError, never an ApiException: the service answered, we cannot read it.
  try {
    AppConfigData::fromJson(j);
    ADD_FAILURE() << "read without error";
  } catch (const ReadError&) {
  } catch (const std::exception& e) {
    ADD_FAILURE() << "wrong error: " << e.what();
  }
}

// Nulls read as absent parts. A realtime given as a string and a locales array with a number in it
// are tolerated; locales as a string, wrongly typed scalars and a top-level array are not. The
// lambda uses each case's name as its test name.
INSTANTIATE_TEST_SUITE_P(
    AppConfig, AppConfigShapes,
    ::testing::Values(ConfigCase{"NullParts",
                                 R"({"version":null,"realtime":null,"locales":null,"push_enabled":null})",
                                 true},
                      ConfigCase{"VersionText", R"({"version":"1.0.0"})", false},
                      ConfigCase{"VersionMinNumber", R"({"version":{"min":1}})", false},
                      ConfigCase{"UpdateRequiredText", R"({"version":{"update_required":"true"}})", false},
                      ConfigCase{"RealtimeText", R"({"realtime":"ws.velmora.uz"})", true},
                      ConfigCase{"RealtimeHostNumber", R"({"realtime":{"host":5}})", false},
                      ConfigCase{"LocalesMixed", R"({"locales":[1,"uz"]})", true},
                      ConfigCase{"LocalesText", R"({"locales":"uz"})", false},
                      ConfigCase{"PushEnabledText", R"({"push_enabled":"true"})", false},
                      ConfigCase{"OneidNumber", R"({"oneid_url":1})", false},
                      ConfigCase{"NotAnObject", R"([])", false}),
    [](const auto& info) { return std::string(info.param.name); });

// repo is declared after h, so h.client exists before the repository is built from it.
class AppConfigOverHttp : public ::testing::Test {
 protected:
  ApiHarness h;
  ApiRepository repo{h.client};
};

// The repository issues a GET and reads the answer with the same rules as fromJson.
TEST_F(AppConfigOverHttp, RepositoryReadsTheAnswer) {
  h.server.on("GET", "/api/v1/app/config", ScriptedResponse::json(200, kFullConfig));
  AppConfigData c = test::waitFor(repo.appConfig());
  EXPECT_EQ(c.latestVersion, "1.2.0");
  EXPECT_TRUE(c.updateRequired);
  EXPECT_EQ(h.server.last().method, "GET");
}

// An HTML 500 answer becomes an ApiException of kind unknown that keeps status 500; it is not a
// read error.
TEST_F(AppConfigOverHttp, ServerErrorIsAnApiException) {
  h.server.on("GET", "/api/v1/app/config", ScriptedResponse::raw(500, "<h1>oops</h1>", "text/html"));
  auto e = test::waitForError<ApiException>(repo.appConfig());
  EXPECT_EQ(e.kind, ApiErrorKind::unknown);
  EXPECT_EQ(e.statusCode, 500);
}

// A 200 whose version is a string fails in reading, mirroring the VersionText case above, so it
// surfaces as ReadError.
TEST_F(AppConfigOverHttp, UnreadableAnswerIsAReadError) {
  h.server.on("GET", "/api/v1/app/config", ScriptedResponse::json(200, Json{{"version", "1.0.0"}}));
  test::waitForError<ReadError>(repo.appConfig());
}

}  // namespace
}  // namespace vm
