// The service's certificate is always checked: a service whose certificate
// nobody vouches for gets no request at all, and no setting turns the check off.

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "async/main_loop.h"
#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/tls_server.h"
#include "support/wait_for.h"
#include "support/network_error.h"

namespace vm {
namespace {

class TlsVerification : public ::testing::Test {
 protected:
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  test::SelfSignedServer server;
};

TEST_F(TlsVerification, UnvouchedCertificateIsRefusedBeforeAnythingIsSent) {
  test::waitFor(tokens.save("tls-token"));
  // Taken as the address from outside, as VELMORA_API_BASE would give it.
  ASSERT_EQ(ApiClient::resolveBaseUrl(server.baseUrl().c_str()), server.baseUrl());
  ApiClient client({ApiClient::resolveBaseUrl(server.baseUrl().c_str())}, tokens);
  test::expectNetworkError(test::waitForError<ApiException>(client.getJson("/auth/me")));
  test::expectNetworkError(test::waitForError<ApiException>(client.postJson("/auth/login", Json{{"login", "ali"}})));
  test::expectNetworkError(test::waitForError<ApiException>(client.getBytes("/certificates/1/download")));
  test::expectNetworkError(test::waitForError<ApiException>(client.postMultipart("/profile/documents", MultipartForm{})));
  EXPECT_EQ(server.requests(), 0);
}

// The control: the same service is reachable by a session told to accept its
// certificate, so the refusal above is the check and not a broken TLS setup.
TEST_F(TlsVerification, SameServiceAnswersWhenItsCertificateIsAccepted) {
  SoupSession* session = soup_session_new();
  SoupMessage* msg = soup_message_new("GET", (server.baseUrl() + "/auth/me").c_str());
  g_signal_connect(msg, "accept-certificate",
                   G_CALLBACK(+[](SoupMessage*, GTlsCertificate*, GTlsCertificateFlags) -> gboolean { return TRUE; }),
                   nullptr);
  bool done = false;
  guint status = 0;
  struct Result {
    bool* done;
    guint* status;
    SoupMessage* msg;
  } result{&done, &status, msg};
  soup_session_send_and_read_async(
      session, msg, G_PRIORITY_DEFAULT, nullptr,
      [](GObject* source, GAsyncResult* res, gpointer data) {
        auto* r = static_cast<Result*>(data);
        GBytes* body = soup_session_send_and_read_finish(SOUP_SESSION(source), res, nullptr);
        if (body) g_bytes_unref(body);
        *r->status = soup_message_get_status(r->msg);
        *r->done = true;
      },
      &result);
  ASSERT_TRUE(pumpUntil([&] { return done; }, test::kTaskWaitMs));
  EXPECT_EQ(status, 200u);
  EXPECT_EQ(server.requests(), 1);
  g_object_unref(msg);
  g_object_unref(session);
}

// Nothing in the program may accept a certificate on its own or swap the
// store of trusted ones: every HTTP session keeps the system's check.
TEST(TlsVerificationSources, NoCodeWeakensTheCertificateCheck) {
  const char* weakeners[] = {"accept-certificate", "tls-database", "set_tls_database", "ssl-strict",
                             "ssl-use-system-ca-file", "G_TLS_CERTIFICATE_NO_FLAGS", "validation-flags",
                             "set_validation_flags"};
  namespace fs = std::filesystem;
  int scanned = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(test::sourceDir()) / "appcore")) {
    auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".cc" && ext != ".h")) continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    ++scanned;
    for (const char* w : weakeners)
      EXPECT_EQ(text.str().find(w), std::string::npos) << entry.path() << " uses " << w;
  }
  EXPECT_GT(scanned, 100);
}

}  // namespace
}  // namespace vm
