// The demo service binary, end to end through the client.

#include <gio/gio.h>
#include <gtest/gtest.h>
#include <libsoup/soup.h>
#include <signal.h>

#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/models/auth_user.h"
#include "data/repositories/api_repository.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/test_server.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::DevServerProcess;

// A client of a freshly started devserver.
struct DevServerClient {
  // The process is built from the given flags with "--port 0" put in front, so the devserver picks
  // a free port itself. The other members are built after it, in declaration order.
  explicit DevServerClient(std::vector<std::string> flags = {})
      : process(test::devserverProgram(), withPort(flags)) {}

  // Takes the flags by value and puts the port pair first. For example, {"--update-required"}
  // becomes {"--port", "0", "--update-required"}.
  static std::vector<std::string> withPort(std::vector<std::string> flags) {
    flags.insert(flags.begin(), {"--port", "0"});
    return flags;
  }

  // Declared first, so it is started before client reads process.baseUrl(). It is also destroyed
  // last, after the client and repository that talk to it. Moving it below client would build the
  // client on a process that has not started.
  DevServerProcess process;
  test::TempDir dir;
  // The preferences file lives in the temporary directory, so each DevServerClient starts with no
  // saved token.
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  // The client is bound to the process's base URL and to the token store, so a token saved through
  // tokens is what the client uses on its next request.
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};
};

// Sends a request the client itself would never form.
std::pair<int, std::string> rawRequest(const std::string& method, const std::string& url,
                                       const std::string& body) {
  // A fresh session for each call, not the client, so the request can be any method with any body.
  // Both the session and the message are released before returning.
  SoupSession* session = soup_session_new();
  SoupMessage* msg = soup_message_new(method.c_str(), url.c_str());
  GBytes* b = g_bytes_new(body.data(), body.size());
  soup_message_set_request_body_from_bytes(msg, "application/json", b);
  // The message keeps its own reference to the body bytes, so releasing ours here leaves the
  // request body intact.
  g_bytes_unref(b);
  GError* err = nullptr;
  // Sends the request and reads the whole answer synchronously. On a transport failure, answer is
  // null and err is set.
  GBytes* answer = soup_session_send_and_read(session, msg, nullptr, &err);
  // The status is taken from the message whatever happened, and the body stays empty unless an
  // answer was read.
  std::pair<int, std::string> out{int(soup_message_get_status(msg)), ""};
  if (answer) {
    gsize n = 0;
    auto* p = static_cast<const char*>(g_bytes_get_data(answer, &n));
    // g_bytes_get_data can give a null pointer for an empty body; n is then 0, so an empty string
    // is assigned.
    out.second.assign(p ? p : "", n);
    g_bytes_unref(answer);
  }
  // A transport error fails the test, but the status and whatever body there is are still returned
  // to the caller.
  if (err) ADD_FAILURE() << err->message;
  g_clear_error(&err);
  g_object_unref(msg);
  g_object_unref(session);
  return out;
}

TEST(DevServer, ServesTheAppConfiguration) {
  DevServerClient d;
  // The first line the process prints must name the origin it actually bound, which "--port 0"
  // leaves to the system.
  EXPECT_EQ(d.process.firstLine(), "velmora-devserver listening on " + d.process.origin());
  AppConfigData c = test::waitFor(d.repo.appConfig());
  EXPECT_EQ(c.minVersion, "1.0.0");
  EXPECT_EQ(c.latestVersion, "1.0.0");
  EXPECT_FALSE(c.updateRequired);
  // Outside addresses are pages of the demo itself.
  EXPECT_EQ(c.androidUrl, d.process.origin() + "/demo/download");
  // ASSERT rather than EXPECT, because the next line dereferences oneidUrl and must not run when
  // it is empty.
  ASSERT_EQ(c.oneidUrl, d.process.origin() + "/demo/oneid");
  // The page is fetched with a plain GET and an empty body, outside the API client. This shows the
  // link leads to a live page of the same process.
  auto [status, page] = rawRequest("GET", *c.oneidUrl, "");
  EXPECT_EQ(status, 200);
  EXPECT_NE(page.find("246810"), std::string::npos) << "the page shows the demo code";
  EXPECT_EQ(c.iosUrl, std::nullopt);
  EXPECT_TRUE(c.pushEnabled);
  EXPECT_TRUE(c.oneidEnabled());
  EXPECT_EQ(c.supportEmail, "support@velmora.uz");

  // Read as raw JSON, because locales and the realtime address are not carried by AppConfigData.
  // The realtime port is expected to be the same port the HTTP server listens on.
  Json raw = test::waitFor(d.client.getJson("/app/config"));
  EXPECT_EQ(raw["locales"], (Json{"uz", "ru", "en"}));
  EXPECT_EQ(raw["realtime"]["host"], "127.0.0.1");
  EXPECT_EQ(raw["realtime"]["port"], d.process.port());
}

// One devserver flag set and the version advice it must produce. name becomes the test's suffix.
struct FlagCase {
  const char* name;
  std::vector<std::string> flags;
  bool updateRequired;
  std::optional<std::string> latest;  // when the exact version matters
};

class DevServerFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(DevServerFlags, ShapeTheVersionAdvice) {
  const FlagCase& f = GetParam();
  // Each case starts its own devserver with its own flags, so the cases do not affect each other.
  DevServerClient d(f.flags);
  AppConfigData c = test::waitFor(d.repo.appConfig());
  EXPECT_EQ(c.updateRequired, f.updateRequired);
  // Versions here are single digits, so text order is version order.
  if (f.updateRequired) {
    // String comparison: "1.0.1" > "1.0.0" because '1' sorts after '0' in the last place.
    EXPECT_GT(c.minVersion, "1.0.0");
  } else {
    EXPECT_EQ(c.minVersion, "1.0.0");
  }
  EXPECT_GT(c.latestVersion, "1.0.0");
  // Whatever the flag, the latest version is never below the minimum.
  EXPECT_GE(c.latestVersion, c.minVersion);
  if (f.latest) {
    EXPECT_EQ(c.latestVersion, *f.latest);
  }
}

// The name generator turns each FlagCase name into the test's suffix, so results show
// UpdateRequired or UpdateOptional instead of an index.
INSTANTIATE_TEST_SUITE_P(
    DevServer, DevServerFlags,
    ::testing::Values(FlagCase{"UpdateRequired", {"--update-required"}, true, std::nullopt},
                      FlagCase{"UpdateOptional", {"--update-optional"}, false, "1.0.1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DevServer, UnknownPathIsNotFound) {
  DevServerClient d;
  // An unknown path is expected to come back as the notFound kind, with the message the client
  // shows for it.
  auto e = test::waitForError<ApiException>(d.client.getJson("/no/such/thing"));
  EXPECT_EQ(e.kind, ApiErrorKind::notFound);
  EXPECT_EQ(e.message, "Topilmadi.");
}

TEST(DevServer, UnreadableJsonBodyIsRejected) {
  DevServerClient d;
  // A GET carrying a broken JSON body, which ApiClient would not send. The devserver must reject
  // the body even on a path that ignores it.
  auto [status, body] = rawRequest("GET", d.process.baseUrl() + "/app/config", "{\"broken\":");
  EXPECT_EQ(status, 422);
  // Parsing with exceptions turned off gives a discarded value on bad input, so contains fails and
  // the body is printed, instead of the test throwing.
  EXPECT_TRUE(Json::parse(body, nullptr, false).contains("message")) << body;
}

TEST(DevServer, ListensOnTheGivenPort) {
  // A port that was free a moment ago; taken back by the devserver at once.
  uint16_t port;
  {
    // The probe binds a free port and closes it at the end of the block. The devserver then asks
    // for that exact number.
    test::TestServer probe;
    port = probe.port();
  }
  DevServerProcess p(test::devserverProgram(), {"--port", std::to_string(port)});
  // The devserver must report the port it was told to use, not one of its own choosing.
  EXPECT_EQ(p.port(), port);
}

TEST(DevServer, BusyPortIsAnError) {
  test::TestServer occupant;
  // The occupant still holds the port while the devserver starts, so binding fails. run gives the
  // exit status, expected to be 1.
  EXPECT_EQ(DevServerProcess::run(test::devserverProgram(), {"--port", std::to_string(occupant.port())}), 1);
}

// Each argument set must be refused with exit status 2: a port above 65535, an unknown flag, and a
// stray positional word.
TEST(DevServer, BadArgumentsAreRefused) {
  for (std::vector<std::string> args :
       {std::vector<std::string>{"--port", "70000"}, std::vector<std::string>{"--nonsense"},
        std::vector<std::string>{"extra"}}) {
    // Labels a failure with the set's first argument, so the failing case can be told apart.
    SCOPED_TRACE(args[0]);
    EXPECT_EQ(DevServerProcess::run(test::devserverProgram(), args), 2);
  }
}

class DevServerSignals : public ::testing::TestWithParam<int> {};

TEST_P(DevServerSignals, EndTheProcessCleanly) {
  DevServerClient d;
  // One request first, so the signal arrives while the server is serving and has a connection
  // open, not while it is still starting.
  test::waitFor(d.repo.appConfig());  // serving, with a connection open
  // stop sends the given signal, and its result is expected to be 0 for both SIGINT and SIGTERM.
  EXPECT_EQ(d.process.stop(GetParam()), 0);
}

INSTANTIATE_TEST_SUITE_P(DevServer, DevServerSignals, ::testing::Values(SIGINT, SIGTERM),
                         [](const auto& info) {
                           return std::string(info.param == SIGINT ? "Sigint" : "Sigterm");
                         });

// ---- signing in and out ----------------------------------------------------

constexpr const char* kDemoToken = "demo-token-dilnoza";

// A zlib stream inflated, as PNG image data is.
std::vector<uint8_t> inflate(const std::vector<uint8_t>& data) {
  // The memory stream reads the vector's bytes in place, with no destroy function. This works only
  // because data outlives the stream, which is released before returning.
  GInputStream* raw = g_memory_input_stream_new_from_data(data.data(), gssize(data.size()), nullptr);
  GZlibDecompressor* zlib = g_zlib_decompressor_new(G_ZLIB_COMPRESSOR_FORMAT_ZLIB);
  // Reads from this stream pull bytes from raw through the zlib decompressor.
  GInputStream* in = g_converter_input_stream_new(raw, G_CONVERTER(zlib));
  std::vector<uint8_t> out;
  uint8_t buf[4096];
  GError* err = nullptr;
  gssize n;
  while ((n = g_input_stream_read(in, buf, sizeof buf, nullptr, &err)) > 0) out.insert(out.end(), buf, buf + n);
  if (err) ADD_FAILURE() << err->message;
  g_clear_error(&err);
  g_object_unref(in);
  g_object_unref(zlib);
  g_object_unref(raw);
  return out;
}

// Four bytes from position at, most significant first. For example, bytes 00 00 01 00 give 256.
// The caller must make sure at + 3 is inside b.
uint32_t bigEndian(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

// A PNG whose header and image data agree.
void expectPng(const std::vector<uint8_t>& png) {
  const std::vector<uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes is the 8-byte signature plus a full IHDR chunk: 4 length, 4 type, 13 data and 4 CRC.
  // This makes the fixed reads below, up to png[25], stay in range.
  ASSERT_GT(png.size(), 33u);
  ASSERT_EQ(std::vector<uint8_t>(png.begin(), png.begin() + 8), signature);
  ASSERT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  // IHDR data starts at 16: width at 16, height at 20, bit depth at 24 and colour type at 25.
  uint32_t width = bigEndian(png, 16), height = bigEndian(png, 20);
  uint8_t colorType = png[25];
  EXPECT_GE(width, 64u);
  EXPECT_EQ(width, height);
  // In PNG, colour type 2 is RGB and 6 is RGBA. Any other type would make the row size below
  // wrong, so the check stops here.
  ASSERT_TRUE(colorType == 2 || colorType == 6) << int(colorType);
  std::vector<uint8_t> idat;
  bool ended = false;
  // Walks the chunks from after the signature. Each chunk takes 12 + len bytes (length, type,
  // data, CRC). The walk stops at IEND or when fewer than 12 bytes are left.
  for (size_t at = 8; at + 12 <= png.size() && !ended;) {
    uint32_t len = bigEndian(png, at);
    std::string type(png.begin() + ptrdiff_t(at) + 4, png.begin() + ptrdiff_t(at) + 8);
    // A chunk claiming more data than the file holds stops the walk, before any read past the end.
    ASSERT_LE(at + 12 + len, png.size());
    // Image data may be split over several IDAT chunks, so their data is joined before inflating.
    if (type == "IDAT") idat.insert(idat.end(), png.begin() + ptrdiff_t(at) + 8, png.begin() + ptrdiff_t(at + 8 + len));
    ended = type == "IEND";
    at += 12 + len;
  }
  EXPECT_TRUE(ended);
  size_t pixelBytes = colorType == 2 ? 3 : 4;
  // Each row is one filter byte plus width × pixelBytes, which assumes 8 bits per sample. For
  // example, 64×64 RGBA gives 64 × (1 + 256) = 16448 bytes.
  EXPECT_EQ(inflate(idat).size(), height * (1 + width * pixelBytes));
}

TEST(DevServer, DemoTokenIsSignedInAsTheDemoUser) {
  DevServerClient d;
  // Saving the demo token makes the next requests act as the demo user.
  test::waitFor(d.tokens.save(kDemoToken));
  AuthUser u = test::waitFor(d.repo.me());
  EXPECT_EQ(u.name, "Dilnoza Karimova");
  EXPECT_EQ(u.email, "dilnoza.karimova@velmora.uz");
  EXPECT_EQ(u.phone, "+998 90 123 45 67");
  EXPECT_EQ(u.position, "Bosh mutaxassis");
  ASSERT_TRUE(u.organization);
  EXPECT_EQ(u.organization->name, "Toshkent shahar hokimligi");
  EXPECT_EQ(u.profileStatus, ProfileStatus::approved);
  EXPECT_FALSE(u.passwordChangeRequired);
  EXPECT_TRUE(u.faceId.registered);
  EXPECT_EQ(u.faceId.registeredAt, "2026-09-14 09:12");
  EXPECT_EQ(u.unreadNotifications, 3);

  // Every key is there, the unkept ones too.
  Json raw = test::waitFor(d.client.getJson("/auth/me"))["user"];
  // These keys are read from the raw JSON, because AuthUser does not keep them. They must still be
  // sent.
  for (const char* key : {"id", "username", "profile_rejection_reason", "read_only", "two_factor_enabled"})
    EXPECT_TRUE(raw.contains(key)) << key;
  EXPECT_EQ(raw["organization"]["id"], 3);

  // The avatar is served by the demo itself, even to a client not signed in.
  ASSERT_TRUE(u.avatarUrl);
  const std::string base = d.process.baseUrl();
  // rfind with start 0 only matches at the front, so 0 means the avatar URL begins with the
  // process's base URL.
  ASSERT_EQ(u.avatarUrl->rfind(base, 0), 0u) << *u.avatarUrl;
  // The token is cleared before the fetch, so the avatar request goes out with no token and must
  // still succeed.
  test::waitFor(d.tokens.clear());
  // Only the path after the base URL is given, because getBytes takes a path relative to the
  // client's base.
  expectPng(test::waitFor(d.client.getBytes(u.avatarUrl->substr(base.size()))));
}

TEST(DevServer, WithoutALiveTokenIsUnauthorized) {
  DevServerClient d;
  // An empty token and a token the devserver does not know must both be refused, by me and by
  // logout.
  for (const char* token : {"", "demo-token-someone-else"}) {
    SCOPED_TRACE(token);
    test::waitFor(d.tokens.save(token));
    auto e = test::waitForError<ApiException>(d.repo.me());
    EXPECT_EQ(e.kind, ApiErrorKind::unauthorized);
    EXPECT_EQ(e.message, "Avtorizatsiya talab qilinadi.");
    // logout is also sent raw through the client, so the server's refusal is checked without the
    // repository in between.
    EXPECT_EQ(test::waitForError<ApiException>(d.client.postJson("/auth/logout")).kind, ApiErrorKind::unauthorized);
  }
}

TEST(DevServer, LogoutAnswersAndRevokesTheToken) {
  DevServerClient d;
  test::waitFor(d.tokens.save(kDemoToken));
  // A raw logout, so the answer body itself can be compared. Then me checks that the server no
  // longer accepts the token.
  Json answer = test::waitFor(d.client.postJson("/auth/logout"));
  EXPECT_EQ(answer, (Json{{"message", "Tizimdan chiqdingiz."}}));
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.me()).kind, ApiErrorKind::unauthorized);
}

TEST(DevServer, SignedOutTokenNoLongerWorks) {
  DevServerClient d;
  test::waitFor(d.tokens.save(kDemoToken));
  test::waitFor(d.repo.me());
  // repo.logout also clears the stored token, which the next line checks.
  test::waitFor(d.repo.logout());
  EXPECT_FALSE(d.tokens.hasToken());

  test::waitFor(d.tokens.save(kDemoToken));  // kept from before, say
  // The same token saved again is still refused. This shows the revocation is held by the server,
  // not only by the local store.
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.me()).kind, ApiErrorKind::unauthorized);
}

}  // namespace
}  // namespace vm
