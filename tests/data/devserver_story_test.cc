// The demo service tells one story per account: every screen's endpoint
// answers for every demo account, every id one answer names opens at its own
// endpoint, the dashboard follows what the user does, and all of it survives
// a restart. Most cases call the routes in process (the HTTP around them is
// covered by the devserver tests); the restart cases run the program.

#include <glib.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "demo_calendar.h"
#include "demo_state.h"
#include "demo_state_file.h"
#include "routes/routes.h"
#include "server.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using devserver::Json;

// A demo login with its password.
struct DemoAccount {
  const char* login;
  const char* password;
};

// Each account runs through the story tests below. One account has no face registered, and the
// forgotten-password cases use the others.
constexpr DemoAccount kDemoAccounts[] = {
    {"dilnoza.karimova", "Velmora2026"},
    {"jasur.toshmatov", "Vaqtincha1"},
    {"malika.yusupova", "Malika2026"},
    {"bekzod.rahimov", "Bekzod2026"},
};

// The demo's routes over one state, answered without HTTP.
struct StoryService {
  // Lines the demo state logs are kept in `logged`. The lambda captures `this`, so it must not
  // outlive the service. The routes are added over `state`, and `server` answers through `router`.
  StoryService() {
    state.log = [this](const std::string& line) { logged.push_back(line); };
    devserver::addAllRoutes(router, state);
  }

  // Builds a request under the API prefix with a fixed origin. The bearer is set only for a token
  // that is not empty, so an empty token makes a call without being signed in. The body defaults
  // to JSON null.
  devserver::Response call(const std::string& method, const std::string& path, const std::string& token = {},
                           Json body = nullptr) {
    devserver::Request req;
    req.method = method;
    req.path = std::string(devserver::kApi) + path;
    req.origin = "http://127.0.0.1:8080";
    req.body = std::move(body);
    if (!token.empty()) req.bearer = token;
    return server.respond(req);
  }
  // Expects 200 but still returns the body when the status differs, so the test goes on and
  // reports later mismatches too.
  Json get(const std::string& path, const std::string& token) {
    devserver::Response r = call("GET", path, token);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body.dump();
    return r.body;
  }
  // Returns an empty token if the answer has none, and later calls then go without a bearer.
  std::string signIn(const DemoAccount& a) {
    devserver::Response r = call("POST", "/auth/login", {}, {{"login", a.login}, {"password", a.password}});
    EXPECT_EQ(r.status, 200) << a.login;
    return r.body.value("token", "");
  }
  // Lets the demo's approval wait of every application run out.
  void approvalWaitsPass() {
    // Moves every application's `appliedAtUs` back by a minute, counted in microseconds, as if
    // each had been filed a minute earlier.
    for (auto& [key, application] : state.contests.applications) application.appliedAtUs -= 60 * G_USEC_PER_SEC;
  }

  devserver::DemoState state;
  devserver::Router router;
  devserver::HttpServer server{router};
  std::vector<std::string> logged;
};

// `at` throws for an item without `id`.
std::set<int64_t> idsOf(const Json& list) {
  std::set<int64_t> ids;
  for (const auto& item : list) ids.insert(item.at("id").get<int64_t>());
  return ids;
}

class DemoStory : public ::testing::TestWithParam<DemoAccount> {};

// Every screen's GET answers each account without a server error, and every
// id an answer names opens where it belongs.
TEST_P(DemoStory, EveryScreenAnswersAndEveryNamedIdOpens) {
  StoryService d;
  const std::string token = d.signIn(GetParam());
  // The GET endpoint of every screen must answer 200 for each account.
  for (const char* path : {"/app/config", "/auth/me", "/dashboard", "/notifications/unread-count", "/attendance",
                           "/notifications", "/support/conversation", "/contests", "/results", "/certificates",
                           "/auth/sessions", "/profile", "/organizations", "/regions", "/record"}) {
    devserver::Response r = d.call("GET", path, token);
    EXPECT_EQ(r.status, 200) << path << ": " << r.body.dump();
  }

  const Json dashboard = d.get("/dashboard", token);
  const Json results = d.get("/results", token)["data"];
  const Json certificates = d.get("/certificates", token)["data"];
  const Json contests = d.get("/contests", token)["contests"];

  for (const auto& r : results) {
    // `dump` writes a numeric id as its digits, which are then used in the path.
    EXPECT_EQ(d.call("GET", "/results/" + r["id"].dump(), token).status, 200);
    EXPECT_EQ(d.call("POST", "/results/" + r["id"].dump() + "/ai-analyze", token).status, 200);
  }
  for (const auto& s : dashboard["recentSessions"])
    EXPECT_EQ(d.call("GET", "/results/" + s["id"].dump(), token).status, 200) << s.dump();
  for (const auto& c : contests) {
    // A contest that names a completed session must open as a result.
    if (c.contains("completed_session_id")) {
      EXPECT_EQ(d.call("GET", "/results/" + c["completed_session_id"].dump(), token).status, 200);
    }
  }
  for (const auto& c : certificates) {
    devserver::Response pdf = d.call("GET", "/certificates/" + c["id"].dump() + "/download", token);
    EXPECT_EQ(pdf.status, 200) << c.dump();
    // Where `verify_url` or `qr` is a string, it must point at the demo's own verify page.
    for (const char* key : {"verify_url", "qr"}) {
      if (c.contains(key) && c[key].is_string()) {
        EXPECT_EQ(c[key].get<std::string>().rfind("http://127.0.0.1:8080/demo/verify/", 0), 0u) << c[key];
      }
    }
  }

  // The dashboard's pieces are the other screens' records.
  EXPECT_EQ(idsOf(dashboard["certificates"]), idsOf(certificates));
  // The dashboard's test count equals the number of results.
  EXPECT_EQ(dashboard["stats"]["tests_count"], results.size());
  for (const auto& s : dashboard["recentSessions"]) EXPECT_TRUE(idsOf(results).count(s["id"].get<int64_t>()));
  std::map<int64_t, Json> listed;
  for (const auto& c : contests) listed[c["id"].get<int64_t>()] = c;
  for (const auto& c : dashboard["upcomingContests"]) {
    ASSERT_TRUE(listed.count(c["id"].get<int64_t>())) << c.dump();
    const Json& full = listed[c["id"].get<int64_t>()];
    // The status of the full contest record comes from the nested application object when there is
    // one, otherwise from a flat `application_status`, and otherwise is null. The upcoming entry
    // on the dashboard must show the same value.
    Json application = full.contains("application") && full["application"].is_object()
                           ? full["application"]["status"]
                           : full.value("application_status", Json());
    EXPECT_EQ(c["application_status"], application) << c.dump();
  }

  // The reference lists lead from a region to its quarters.
  const Json regions = d.get("/regions", token)["data"];
  ASSERT_FALSE(regions.empty());
  const Json districts = d.get("/regions/" + regions[0]["id"].dump() + "/districts", token)["data"];
  ASSERT_FALSE(districts.empty());
  EXPECT_FALSE(d.get("/districts/" + districts[0]["id"].dump() + "/quarters", token)["data"].empty());
}

// The README's walk-through: check in, apply, take the test, and see the result
// on the dashboard, in the results and as a certificate.
TEST_P(DemoStory, WhatTheUserDoesShowsOnTheDashboard) {
  // The dashboard before any action is kept to compare counts against later.
  StoryService d;
  const std::string token = d.signIn(GetParam());
  const Json before = d.get("/dashboard", token);

  devserver::Response in = d.call("POST", "/attendance/check-in", token);
  // This account has no face registered, so its check-in is refused. Every other account checks in
  // and then sees today in its attendance.
  if (std::string(GetParam().login) == "malika.yusupova") {
    EXPECT_EQ(in.status, 422) << "she registers a face first";
  } else {
    EXPECT_EQ(in.status, 200) << in.body.dump();
    EXPECT_FALSE(d.get("/attendance", token)["today"].is_null());
  }

  // Contest 11 is open for applications and running.
  constexpr int64_t kContest = 11;  // open for applications and running
  EXPECT_EQ(d.call("POST", "/contests/11/apply", token).status, 201);
  // Returns the dashboard's application status for contest 11, or the marker "absent" when the
  // contest is no longer listed as upcoming.
  auto applicationOnDashboard = [&] {
    const Json upcoming = d.get("/dashboard", token)["upcomingContests"];
    for (const auto& c : upcoming)
      if (c["id"] == kContest) return c["application_status"];
    return Json("absent");
  };
  EXPECT_EQ(applicationOnDashboard(), "pending");
  d.approvalWaitsPass();
  // A new application stays pending until its wait has passed, and reads as approved afterwards.
  EXPECT_EQ(applicationOnDashboard(), "approved");

  devserver::Response started = d.call("POST", "/contests/11/start", token);
  ASSERT_EQ(started.status, 201) << started.body.dump();
  // The session id is kept as dumped text, to build paths and compare ids.
  const std::string session = started.body["session"]["id"].dump();
  for (const auto& q : d.state.contests.contest(kContest)->questions) {
    // Questions without a correct option are skipped. Every other question is answered correctly,
    // which is why the finished session scores 100.
    if (!q.correctOption) continue;
    const Json answer{{"question_id", q.id}, {"option_id", *q.correctOption}};
    EXPECT_EQ(d.call("POST", "/sessions/" + session + "/answer", token, answer).status, 200);
  }
  ASSERT_EQ(d.call("POST", "/sessions/" + session + "/finish", token).status, 200);

  const Json after = d.get("/dashboard", token);
  EXPECT_EQ(after["stats"]["tests_count"], before["stats"]["tests_count"].get<int64_t>() + 1);
  ASSERT_FALSE(after["recentSessions"].empty());
  EXPECT_EQ(after["recentSessions"][0]["id"].dump(), session);
  EXPECT_EQ(after["recentSessions"][0]["percentage"], 100.0);
  EXPECT_FALSE(after["stats"]["rank"].is_null());
  // The last activity entry is today, as the activity test below shows, and finishing the test
  // adds one to it.
  EXPECT_EQ(after["activity"].back()["tests"], before["activity"].back()["tests"].get<int64_t>() + 1);
  EXPECT_EQ(applicationOnDashboard(), "absent") << "a contest taken is no longer ahead";
  // The new session is listed first in both the recent sessions and the results, and it adds one
  // certificate for contest 11.
  EXPECT_EQ(d.get("/results", token)["data"][0]["id"].dump(), session);
  EXPECT_EQ(after["certificates"].size(), before["certificates"].size() + 1);
  const Json newest = d.get("/certificates", token)["data"][0];
  EXPECT_EQ(newest["contest_title"], d.state.contests.contest(kContest)->title);
  EXPECT_EQ(d.call("GET", "/certificates/" + newest["id"].dump() + "/download", token).status, 200);
}

// Names each case by the part of the login before the first dot. When there is no dot, `find`
// gives `npos` and `substr` keeps the whole login.
INSTANTIATE_TEST_SUITE_P(EveryAccount, DemoStory, ::testing::ValuesIn(kDemoAccounts), [](const auto& info) {
  const std::string login = info.param.login;
  return login.substr(0, login.find('.'));
});

// The activity runs from six days before today (`demoDate(6)`) up to today (`demoDate(0)`), seven
// entries in all.
TEST(DemoStoryDashboard, ActivityCoversTheLastSevenDaysEndingToday) {
  StoryService d;
  const Json activity = d.get("/dashboard", devserver::kDemoToken)["activity"];
  ASSERT_EQ(activity.size(), 7u);
  EXPECT_EQ(activity.front()["date"], devserver::demoDate(6).short_);
  EXPECT_EQ(activity.back()["date"], devserver::demoDate(0).short_);
}

struct ForgottenCase {
  const char* typed;
  int status;
  // Names the account the link is sent to.
  const char* linkedEmail;  // in the logged link; null: nothing logged
};

class DemoForgottenPassword : public ::testing::TestWithParam<ForgottenCase> {};

// A refused request logs nothing. An accepted one logs exactly one line, which contains the reset
// link for the account's email.
TEST_P(DemoForgottenPassword, TakesAnAccountsLoginOrEmailAndLogsTheLink) {
  StoryService d;
  const ForgottenCase& c = GetParam();
  devserver::Response r = d.call("POST", "/auth/forgot-password", {}, {{"email", c.typed}});
  EXPECT_EQ(r.status, c.status) << r.body.dump();
  if (!c.linkedEmail) {
    EXPECT_TRUE(d.logged.empty());
    return;
  }
  ASSERT_EQ(d.logged.size(), 1u);
  const std::string link = std::string("velmora:reset-password?email=") + c.linkedEmail + "&token=VM-RESET-2026";
  EXPECT_NE(d.logged[0].find(link), std::string::npos) << d.logged[0];
}

// A login is mapped to its account's email. Spaces around the text are trimmed and capitals are
// lowered before matching. An unknown email, an unknown login or an empty text gets 422.
INSTANTIATE_TEST_SUITE_P(
    Typed, DemoForgottenPassword,
    ::testing::Values(ForgottenCase{"dilnoza.karimova", 200, "dilnoza.karimova@velmora.uz"},
                      ForgottenCase{" bekzod.rahimov@velmora.uz ", 200, "bekzod.rahimov@velmora.uz"},
                      ForgottenCase{"MALIKA.YUSUPOVA@VELMORA.UZ", 200, "malika.yusupova@velmora.uz"},
                      ForgottenCase{"someone@example.com", 422, nullptr}, ForgottenCase{"nobody", 422, nullptr},
                      ForgottenCase{"", 422, nullptr}));

// Nothing the demo hands the client points away from this machine.
TEST(DemoStoryPages, OutsideAddressesAreTheDemosOwnPages) {
  // Every address in the config leads back to the demo's own origin. Each page is fetched without
  // the origin, the API prefix or a token, and must come back as HTML bytes.
  StoryService d;
  const Json config = d.get("/app/config", {});
  const std::string oneId = config["oneid_url"], download = config["version"]["android_url"];
  EXPECT_EQ(oneId, "http://127.0.0.1:8080/demo/oneid");
  EXPECT_EQ(download, "http://127.0.0.1:8080/demo/download");
  EXPECT_EQ(config["realtime"]["host"], "127.0.0.1");
  for (const std::string& url : {oneId, download, std::string("http://127.0.0.1:8080/demo/verify/VM-2026-001456")}) {
    devserver::Request req;
    req.method = "GET";
    req.path = url.substr(std::string("http://127.0.0.1:8080").size());
    devserver::Response page = d.server.respond(req);
    EXPECT_EQ(page.status, 200) << url;
    ASSERT_TRUE(page.bytes) << url;
    EXPECT_EQ(page.contentType.rfind("text/html", 0), 0u);
    if (url == oneId) {
      const std::string html(page.bytes->begin(), page.bytes->end());
      // The sign-in page must show the demo code.
      EXPECT_NE(html.find(devserver::kOneIdDemoCode), std::string::npos);
    }
  }
}

// The texts a source file shows, with the escapes the sources write decoded.
std::string appSourceTexts() {
  // Joins every `.cc` and `.h` file under `appcore`, then turns the two escapes into the
  // characters they stand for. The search goes on from the replaced spot, which no longer holds
  // the escape.
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(test::sourceDir()) + "/appcore")) {
    if (entry.path().extension() != ".cc" && entry.path().extension() != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    all += text.str();
  }
  for (auto [escape, character] : {std::pair{"\\u2014", "\u2014"}, std::pair{"\\u2192", "\u2192"}}) {
    for (size_t at = all.find(escape); at != std::string::npos; at = all.find(escape, at))
      all.replace(at, std::strlen(escape), character);
  }
  return all;
}

// The assistant names only buttons, tabs and screens the program has.
TEST(DemoStoryAssistant, QuotedControlsExistInTheProgram) {
  // A quoted name in a reply is matched together with its quotes, so the sources must hold that
  // exact quoted text.
  StoryService d;
  const std::string sources = appSourceTexts();
  for (const char* question : {"Arizani qanday beraman?", "Natijamni qanday yaxshilayman?", "Testga tayyorlanish",
                               "Davomat qanday belgilanadi?", "CV ni qanday to'ldiraman?", "Sertifikat qayerda?",
                               "Tanlovlar haqida", "Parolni unutdim", "Salom", "Rahmat", "Ob-havo qanday?"}) {
    const std::string reply =
        d.call("POST", "/ai/chat", devserver::kDemoToken, {{"message", question}}).body.value("reply", "");
    ASSERT_FALSE(reply.empty()) << question;
    // Takes quotes in pairs. Setting `open` to `close` makes the next search begin after the
    // closing quote, and an opening quote with no partner fails the test.
    for (size_t open = reply.find('"'); open != std::string::npos; open = reply.find('"', open + 1)) {
      const size_t close = reply.find('"', open + 1);
      ASSERT_NE(close, std::string::npos) << reply;
      const std::string name = reply.substr(open, close - open + 1);
      EXPECT_NE(sources.find(name), std::string::npos) << name << " in the reply to " << question;
      open = close;
    }
  }
}

// ---- Restarts

// The changeable state read back gives the same state.
TEST(DemoStoryState, WhatIsWrittenReadsBackTheSame) {
  // Makes changes across attendance, applications, a started session, an objection, record
  // changes, the profile and support, for two accounts. It then writes the state as JSON.
  StoryService d;
  const std::string token = d.signIn(kDemoAccounts[3]);
  ASSERT_EQ(d.call("POST", "/attendance/check-in", token).status, 200);
  ASSERT_EQ(d.call("POST", "/contests/11/apply", token).status, 201);
  ASSERT_EQ(d.call("POST", "/contests/13/start", devserver::kDemoToken).status, 201);
  ASSERT_EQ(d.call("POST", "/results/1043/objection", devserver::kDemoToken, {{"message", "Savol 3 noaniq yozilgan."}})
                .status,
            200);
  ASSERT_EQ(d.call("POST", "/record/changes", devserver::kDemoToken, {{"phone", "+998 90 000 00 00"}}).status, 201);
  ASSERT_EQ(d.call("PATCH", "/profile", token, {{"name", "Bekzod Rahimov"}, {"phone", "+998 99 111 22 33"}}).status,
            200);
  ASSERT_EQ(d.call("POST", "/support/messages", token, {{"body", "Salom"}}).status, 201);
  const Json written = devserver::demoStateJson(d.state);

  // Reading the written document into a fresh state must write back the same JSON. The sign-in
  // token, today's check-in and the changed phone must survive.
  devserver::DemoState restarted;
  devserver::readDemoState(restarted, written);
  EXPECT_EQ(devserver::demoStateJson(restarted), written);
  EXPECT_EQ(restarted.tokens.at(token), 4);
  ASSERT_TRUE(restarted.daily.of(4).today);
  EXPECT_EQ(restarted.users.at(4).phone, "+998 99 111 22 33");
}

// Each bad document throws, and the state written afterwards still equals the fresh state. A
// failed read leaves the state as it was.
TEST(DemoStoryState, ADocumentOfAnotherShapeChangesNothing) {
  devserver::DemoState s;
  const Json fresh = devserver::demoStateJson(s);
  Json wrongType = fresh;
  wrongType["users"] = "nobody";
  Json missing = fresh;
  missing.erase("results");
  for (const Json& bad : {Json::array(), Json{{"format", 99}}, wrongType, missing}) {
    EXPECT_ANY_THROW(devserver::readDemoState(s, bad)) << bad.dump().substr(0, 80);
    EXPECT_EQ(devserver::demoStateJson(s), fresh);
  }
}

// The program itself: a signed-in token outlives a restart, --reset forgets it,
// and a file it cannot read is set aside.
struct RestartedDemo {
  // The program keeps its state file under `stateHome`. `tokens` lives outside the client, so the
  // saved token is still there for the client each restart builds.
  test::TempDir stateHome;
  test::TempDir dataHome;
  PreferenceStore prefs{dataHome.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  std::unique_ptr<ApiRepository> repo;
  std::unique_ptr<ApiClient> client;
  std::unique_ptr<test::DevServerProcess> process;

  // Path of the state file the program writes under `stateHome`.
  std::string file() const { return stateHome.path() + "/velmora-devserver/state.json"; }
  void start(std::vector<std::string> flags = {}) {
    // Stops any running process first. `repo` holds `client`, so `stop` drops the repository, then
    // the client, then the process.
    stop();
    // Port 0 goes in front of the caller's flags.
    flags.insert(flags.begin(), {"--port", "0"});
    process = std::make_unique<test::DevServerProcess>(test::devserverProgram(), flags, stateHome.path());
    client = std::make_unique<ApiClient>(ApiClientOptions{process->baseUrl()}, tokens);
    repo = std::make_unique<ApiRepository>(*client);
  }
  void stop() {
    repo.reset();
    client.reset();
    if (process) {
      // The program must exit with status 0 after SIGTERM. The state file is checked only after
      // this stop.
      EXPECT_EQ(process->stop(SIGTERM), 0);
    }
    process.reset();
  }
};

TEST(DemoStoryRestart, SignedInStaysSignedInUntilReset) {
  RestartedDemo d;
  d.start();
  (void)test::waitFor(d.repo->login("bekzod.rahimov", "Bekzod2026"));
  (void)test::waitFor(d.repo->checkIn());
  d.stop();

  struct stat info {};
  ASSERT_EQ(g_stat(d.file().c_str(), &info), 0);
  // Only the owner may read or write the file.
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "it holds passwords and tokens";

  // After a restart the saved token still names the same account, and that account is already
  // checked in for today.
  d.start();
  EXPECT_EQ(test::waitFor(d.repo->me()).name, "Bekzod Rahimov");
  EXPECT_EQ(test::waitForError<ApiException>(d.repo->checkIn()).statusCode, 422) << "checked in already today";

  // Starting with `--reset` drops the stored state, so the old token now gets 401.
  d.start({"--reset"});
  EXPECT_EQ(test::waitForError<ApiException>(d.repo->me()).statusCode, 401);
}

TEST(DemoStoryRestart, ADamagedFileIsSetAsideAndTheDemoStartsFresh) {
  RestartedDemo d;
  // Truncated JSON that cannot be read.
  const char* damaged = "{\"format\": 1, \"tokens\": ";
  g_mkdir_with_parents((d.stateHome.path() + "/velmora-devserver").c_str(), 0700);
  // A length of -1 makes `g_file_set_contents` write up to the terminating NUL.
  ASSERT_TRUE(g_file_set_contents(d.file().c_str(), damaged, -1, nullptr));
  d.start();
  test::waitFor(d.tokens.save(devserver::kDemoToken));
  // The demo started fresh, so the seeded demo token works again.
  EXPECT_EQ(test::waitFor(d.repo->me()).name, "Dilnoza Karimova");
  gchar* aside = nullptr;
  // The unreadable file is kept with a `.damaged` suffix, byte for byte as it was written.
  ASSERT_TRUE(g_file_get_contents((d.file() + ".damaged").c_str(), &aside, nullptr, nullptr));
  EXPECT_STREQ(aside, damaged);
  g_free(aside);
}

}  // namespace
}  // namespace vm
