// What the client puts on the wire: methods, headers, the bearer token,
// bodies, query parameters, raw downloads and multipart uploads.

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// Fixture for the request tests; gtest builds a new one for each test, so routes and recorded
// requests never carry over. last() returns a reference to the newest recorded request, so read it
// only after the call's waitFor has finished.
class ApiRequests : public ::testing::Test {
 protected:
  ApiHarness h;
  const test::RecordedRequest& last() { return h.server.last(); }
};

// One request of each kind the client can make. With no token saved, every one must carry Accept:
// application/json and no Authorization header.
TEST_F(ApiRequests, EveryKindOfRequestAsksForJson) {
  h.server.on("GET", ApiHarness::api("/a"), ScriptedResponse::json(200, Json::object()));
  h.server.on("POST", ApiHarness::api("/a"), ScriptedResponse::json(200, Json::object()));
  h.server.on("PUT", ApiHarness::api("/a"), ScriptedResponse::json(200, Json::object()));
  h.server.on("PATCH", ApiHarness::api("/a"), ScriptedResponse::json(200, Json::object()));
  h.server.on("DELETE", ApiHarness::api("/a"), ScriptedResponse::noBody(204));
  // The download route answers with a non-JSON type, yet the request is still expected to ask for
  // JSON.
  h.server.on("GET", ApiHarness::api("/file"), ScriptedResponse::raw(200, "x", "image/png"));
  h.server.on("POST", ApiHarness::api("/upload"), ScriptedResponse::noBody(204));

  // Each waitFor finishes before the next call starts, so the server records the requests in
  // exactly this order.
  test::waitFor(h.client.getJson("/a"));
  test::waitFor(h.client.postJson("/a"));
  test::waitFor(h.client.putJson("/a", Json::object()));
  test::waitFor(h.client.patchJson("/a", Json::object()));
  test::waitFor(h.client.deleteJson("/a"));
  test::waitFor(h.client.getBytes("/file"));
  // A minimal form with one text field, so the upload path is exercised without a file.
  test::waitFor(h.client.postMultipart("/upload", MultipartForm{{{"k", "v"}}, {}}));

  const auto& reqs = h.server.requests();
  // ASSERT stops the test here if the count differs, so the loop below never indexes past the end.
  ASSERT_EQ(reqs.size(), 7u);
  // Matches the seven calls above one for one; getBytes is the second GET and postMultipart the
  // second POST.
  const char* methods[] = {"GET", "POST", "PUT", "PATCH", "DELETE", "GET", "POST"};
  for (size_t i = 0; i < reqs.size(); ++i) {
    // Tags any failure with the request's index, because every request hits the same checks.
    SCOPED_TRACE(i);
    EXPECT_EQ(reqs[i].method, methods[i]);
    EXPECT_EQ(reqs[i].header("Accept"), "application/json");
    // std::nullopt means the header is absent, not that it is present and empty.
    EXPECT_EQ(reqs[i].header("Authorization"), std::nullopt);
  }
}

// The client must look up the token anew for each request and not keep a copy. The sequence is
// none, then tok-1, then tok-2, then cleared, then an empty string, and the expected header
// follows each step.
TEST_F(ApiRequests, BearerTokenIsReadForEachRequest) {
  h.server.on("GET", ApiHarness::api("/me"), ScriptedResponse::json(200, Json::object()));
  // Sends one GET and returns only the Authorization header that the server saw.
  auto authOfNextRequest = [&]() {
    test::waitFor(h.client.getJson("/me"));
    return last().header("Authorization");
  };

  EXPECT_EQ(authOfNextRequest(), std::nullopt);
  test::waitFor(h.tokens.save("tok-1"));
  EXPECT_EQ(authOfNextRequest(), "Bearer tok-1");
  test::waitFor(h.tokens.save("tok-2"));
  EXPECT_EQ(authOfNextRequest(), "Bearer tok-2");
  test::waitFor(h.tokens.clear());
  EXPECT_EQ(authOfNextRequest(), std::nullopt);
  // A saved empty token must send no header, just like a cleared one.
  test::waitFor(h.tokens.save(""));
  EXPECT_EQ(authOfNextRequest(), std::nullopt);
}

// Raw downloads and multipart uploads take the same token as the JSON calls.
TEST_F(ApiRequests, BearerTokenGoesOnDownloadsAndUploadsToo) {
  h.server.on("GET", ApiHarness::api("/file"), ScriptedResponse::raw(200, "x", "image/png"));
  h.server.on("POST", ApiHarness::api("/upload"), ScriptedResponse::noBody(204));
  test::waitFor(h.tokens.save("tok"));
  test::waitFor(h.client.getBytes("/file"));
  EXPECT_EQ(last().header("Authorization"), "Bearer tok");
  test::waitFor(h.client.postMultipart("/upload", MultipartForm{{{"k", "v"}}, {}}));
  EXPECT_EQ(last().header("Authorization"), "Bearer tok");
}

TEST_F(ApiRequests, JsonBodiesAreSentAsJson) {
  // The same route is registered for all three methods, so only the method tells the requests
  // apart.
  for (const char* m : {"POST", "PUT", "PATCH"})
    h.server.on(m, ApiHarness::api("/item"), ScriptedResponse::json(200, Json::object()));
  // Key order is the caller's, not sorted.
  Json body = Json::parse(R"({"surname":"Qodirova","name":"Dilnoza","tags":["a"],"age":30})");

  test::waitFor(h.client.postJson("/item", body));
  // The body is compared with the compact dump() text byte for byte, so the client may not
  // reformat or reorder the JSON it sends.
  EXPECT_EQ(last().bodyText(), body.dump());
  EXPECT_EQ(last().header("Content-Type"), "application/json");

  test::waitFor(h.client.putJson("/item", body));
  EXPECT_EQ(last().method, "PUT");
  EXPECT_EQ(last().bodyText(), body.dump());
  EXPECT_EQ(last().header("Content-Type"), "application/json");

  test::waitFor(h.client.patchJson("/item", Json{{"name", "O'g'iloy"}}));
  EXPECT_EQ(last().method, "PATCH");
  // This one is compared as parsed JSON, so only the content counts, including the apostrophes in
  // the value.
  EXPECT_EQ(last().bodyJson(), (Json{{"name", "O'g'iloy"}}));
}

// postJson with no body sends an empty body and no Content-Type. A 204 with nothing in it resolves
// to an empty JSON object, not an error.
TEST_F(ApiRequests, PostWithoutBodySendsNone) {
  h.server.on("POST", ApiHarness::api("/auth/logout"), ScriptedResponse::noBody(204));
  EXPECT_EQ(test::waitFor(h.client.postJson("/auth/logout")), Json::object());
  EXPECT_TRUE(last().body.empty());
  EXPECT_EQ(last().header("Content-Type"), std::nullopt);
}

// The query holds &, = and an apostrophe inside a value, a non-ASCII letter and an empty value.
// queryParams() decodes the recorded query, so equality with q proves every pair, its order and
// the empty value survive the round trip.
TEST_F(ApiRequests, QueryParametersAreEncoded) {
  h.server.on("GET", ApiHarness::api("/employees"), ScriptedResponse::json(200, Json::array()));
  Query q = {{"search", "Ali & Vali=do'st"}, {"page", "2"}, {"ism", "Oʻtkir"}, {"empty", ""}};
  test::waitFor(h.client.getJson("/employees", q));
  EXPECT_EQ(last().path, "/api/v1/employees");
  EXPECT_EQ(last().queryParams(), q);
  // Reserved characters may not pass raw, or the service would split them.
  EXPECT_EQ(last().query.find(' '), std::string::npos);
  // A raw "Vali=" would mean the = inside the value was sent unencoded.
  EXPECT_EQ(last().query.find("Vali="), std::string::npos);
  // Every byte of the raw query must be ASCII, so the non-ASCII letter has to arrive
  // percent-encoded.
  for (unsigned char ch : last().query) EXPECT_LT(ch, 0x80) << last().query;
}

// Extra parameters are joined onto a query the path already has: "?sort=name" plus page=3 gives
// "sort=name&page=3".
TEST_F(ApiRequests, QueryIsAddedToAPathThatHasOne) {
  h.server.on("GET", ApiHarness::api("/employees"), ScriptedResponse::json(200, Json::array()));
  test::waitFor(h.client.getJson("/employees?sort=name", Query{{"page", "3"}}));
  EXPECT_EQ(last().query, "sort=name&page=3");
  // An empty Query adds nothing, so the recorded query stays empty.
  test::waitFor(h.client.getJson("/employees", Query{}));
  EXPECT_EQ(last().query, "");
}

// Error answers map to the same kinds whatever the method. The 404 body has no message, so the
// message checked is one the client supplies itself; for the 422, firstError() returns the first
// entry under "errors".
TEST_F(ApiRequests, FailuresFollowTheSameRulesForEveryMethod) {
  h.server.on("DELETE", ApiHarness::api("/item"), ScriptedResponse::json(404, Json::object()));
  h.server.on(
      "PUT", ApiHarness::api("/item"),
      ScriptedResponse::json(422, Json::parse(R"({"message":"Xato.","errors":{"name":["Kerak."]}})")));
  auto del = test::waitForError<ApiException>(h.client.deleteJson("/item"));
  EXPECT_EQ(del.kind, ApiErrorKind::notFound);
  EXPECT_EQ(del.message, "Topilmadi.");
  auto put = test::waitForError<ApiException>(h.client.putJson("/item", Json::object()));
  EXPECT_EQ(put.kind, ApiErrorKind::validation);
  EXPECT_EQ(put.firstError(), "Kerak.");
}

// ---- raw downloads --------------------------------------------------------

TEST_F(ApiRequests, GetBytesReturnsTheBodyUntouched) {
  // The explicit length of 17 keeps every byte of the literal, including zero bytes that the
  // C-string constructor would stop at.
  std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff", 17);
  h.server.on("GET", ApiHarness::api("/photo"), ScriptedResponse::raw(200, png, "image/png"));
  auto bytes = test::waitFor(h.client.getBytes("/photo"));
  // A byte-for-byte comparison, so any text conversion or cut at a zero byte would fail.
  EXPECT_EQ(bytes, std::vector<uint8_t>(png.begin(), png.end()));
}

TEST_F(ApiRequests, GetBytesOfALargeBodyIsComplete) {
  // 300 * 1024 = 307200 bytes.
  std::string big(300 * 1024, '\0');
  // i * 31 % 251 gives 0, 31, 62, ... and wraps at 251 (i = 9 gives 279 % 251 = 28). Because 251
  // does not divide power-of-two chunk sizes, a chunk that is dropped, repeated or reordered
  // changes the content, which a constant fill could not reveal.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 31 % 251);
  h.server.on("GET", ApiHarness::api("/big"), ScriptedResponse::raw(200, big, "application/pdf"));
  auto bytes = test::waitFor(h.client.getBytes("/big"));
  EXPECT_EQ(bytes, std::vector<uint8_t>(big.begin(), big.end()));
}

// A 204 download resolves to an empty byte vector rather than an error.
TEST_F(ApiRequests, GetBytesWithoutBodyIsEmpty) {
  h.server.on("GET", ApiHarness::api("/photo"), ScriptedResponse::noBody(204));
  EXPECT_TRUE(test::waitFor(h.client.getBytes("/photo")).empty());
}

// Downloads fail by the same rules as JSON calls: the 404's own message and status code are kept,
// and a 503 with no body maps to serviceUnavailable with a message the client supplies.
TEST_F(ApiRequests, GetBytesFailsByTheAnswerRules) {
  h.server.on("GET", ApiHarness::api("/photo"), ScriptedResponse::json(404, Json{{"message", "Rasm yo'q."}}));
  h.server.on("GET", ApiHarness::api("/locked"), ScriptedResponse::noBody(503));
  auto e = test::waitForError<ApiException>(h.client.getBytes("/photo"));
  EXPECT_EQ(e.kind, ApiErrorKind::notFound);
  EXPECT_EQ(e.message, "Rasm yo'q.");
  EXPECT_EQ(e.statusCode, 404);
  auto u = test::waitForError<ApiException>(h.client.getBytes("/locked"));
  EXPECT_EQ(u.kind, ApiErrorKind::serviceUnavailable);
  EXPECT_EQ(u.message, "Xizmat vaqtincha ishlamayapti.");
}

// ---- multipart uploads ----------------------------------------------------

struct DecodedForm {
  // Non-file parts as name/value pairs, in the order they appear in the body.
  std::vector<std::pair<std::string, std::string>> fields;
  // Filled only from the part that decodeMultipart takes as the file; otherwise both stay empty.
  std::string fileName, fileType;
  std::string fileBytes;
};

// Reads the request back the way a service would.
DecodedForm decodeMultipart(const test::RecordedRequest& r, const char* fileField) {
  DecodedForm out;
  SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_REQUEST);
  // The Content-Type header carries the boundary, and without it the body cannot be split into
  // parts.
  soup_message_headers_replace(headers, "Content-Type", r.header("Content-Type").value_or("").c_str());
  GBytes* body = g_bytes_new(r.body.data(), r.body.size());
  SoupMultipart* mp = soup_multipart_new_from_message(headers, body);
  // Only the parsed multipart is used from here on, so the temporary body and headers are released
  // straight away.
  g_bytes_unref(body);
  soup_message_headers_unref(headers);
  // A null result means the body could not be read as multipart. The failure is recorded without
  // stopping, and the empty form returned lets the caller's own checks report what differs.
  if (!mp) {
    ADD_FAILURE() << "not a multipart body";
    return out;
  }
  for (int i = 0; i < soup_multipart_get_length(mp); ++i) {
    SoupMessageHeaders* ph = nullptr;
    GBytes* pb = nullptr;
    soup_multipart_get_part(mp, i, &ph, &pb);
    char* disposition = nullptr;
    GHashTable* params = nullptr;
    // Parts without a Content-Disposition header are skipped; nothing has been allocated for them,
    // so there is nothing to free.
    if (!soup_message_headers_get_content_disposition(ph, &disposition, &params)) continue;
    auto* name = static_cast<const char*>(g_hash_table_lookup(params, "name"));
    auto* fileName = static_cast<const char*>(g_hash_table_lookup(params, "filename"));
    gsize n = 0;
    auto* data = static_cast<const char*>(g_bytes_get_data(pb, &n));
    // Built with the explicit length n so binary content, zero bytes included, is kept; data may
    // be null for an empty part.
    std::string value(data ? data : "", n);
    // A part counts as the file only when its name equals fileField and it has a filename. Any
    // other named part becomes a field, and if several parts match, the last one wins.
    if (name && std::string(name) == fileField && fileName) {
      out.fileName = fileName;
      const char* type = soup_message_headers_get_content_type(ph, nullptr);
      out.fileType = type ? type : "";
      out.fileBytes = value;
    } else if (name) {
      out.fields.emplace_back(name, value);
    }
    // The disposition string and the parameter table are allocated for each part, so they are
    // freed inside the loop.
    g_free(disposition);
    g_hash_table_destroy(params);
  }
  soup_multipart_free(mp);
  return out;
}

// Sends two text fields and one JPEG-typed file, then decodes the request body the way libsoup
// would, so field order, the filename, the part's type and the raw bytes are all checked.
TEST_F(ApiRequests, MultipartCarriesFieldsAndFile) {
  h.server.on("POST", ApiHarness::api("/profile/photo"), ScriptedResponse::json(200, Json{{"ok", true}}));
  std::string jpeg("\xff\xd8\xff\xe0\0\x10JFIF\0", 11);
  MultipartForm form;
  form.fields = {{"employee_id", "42"}, {"izoh", "Yangi surat"}};
  form.files.push_back({"photo", "surat.jpg", "image/jpeg", std::vector<uint8_t>(jpeg.begin(), jpeg.end())});
  test::waitFor(h.client.postMultipart("/profile/photo", form));

  EXPECT_EQ(last().method, "POST");
  EXPECT_EQ(last().header("Accept"), "application/json");
  ASSERT_TRUE(last().header("Content-Type").has_value());
  // rfind with position 0 is a prefix test, because the header goes on to carry a boundary
  // parameter.
  EXPECT_EQ(last().header("Content-Type")->rfind("multipart/form-data", 0), 0u);
  DecodedForm got = decodeMultipart(last(), "photo");
  // Compared as ordered vectors, so the fields must go out in the order the form lists them.
  EXPECT_EQ(got.fields, form.fields);
  EXPECT_EQ(got.fileName, "surat.jpg");
  EXPECT_EQ(got.fileType, "image/jpeg");
  EXPECT_EQ(got.fileBytes, jpeg);
}

// A 422 answer to an upload becomes a validation error, with firstError() taken from the "photo"
// list.
TEST_F(ApiRequests, MultipartFailsByTheAnswerRules) {
  h.server.on(
      "POST", ApiHarness::api("/profile/photo"),
      ScriptedResponse::json(422, Json::parse(R"({"message":"Xato.","errors":{"photo":["Juda katta."]}})")));
  MultipartForm form;
  form.files.push_back({"photo", "a.png", "image/png", {1, 2, 3}});
  auto e = test::waitForError<ApiException>(h.client.postMultipart("/profile/photo", form));
  EXPECT_EQ(e.kind, ApiErrorKind::validation);
  EXPECT_EQ(e.firstError(), "Juda katta.");
}

}  // namespace
}  // namespace vm
