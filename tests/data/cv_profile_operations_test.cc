// The CV form's repository operations over HTTP: paths, bodies and how
// their answers are read.

#include <gtest/gtest.h>

#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// h is declared before repo, so the repository wraps a client that already exists.
class CvOperations : public ::testing::Test {
 protected:
  ApiHarness h;
  ApiRepository repo{h.client};
};

TEST_F(CvOperations, SaveSendsTheProfileAndReadsBackWhatWasSentOnAnEmptyAnswer) {
  CvProfile p;
  p.name = "Dilnoza";
  p.email = "d@velmora.uz";
  p.languages = {"Rus tili"};
  // An empty body, an empty object, a bare string and null all count as no profile in the answer.
  // In each case saveProfile returns the profile it sent, and the request body is exactly
  // p.toJson().
  for (const char* emptyAnswer : {"", "{}", "\"saved\"", "null"}) {
    h.server.on("PATCH", ApiHarness::api("/profile"), ScriptedResponse::raw(200, emptyAnswer, "application/json"));
    CvProfile back = test::waitFor(repo.saveProfile(p));
    EXPECT_EQ(back, p) << emptyAnswer;
    EXPECT_EQ(h.server.last().method, "PATCH");
    EXPECT_EQ(h.server.last().bodyJson(), p.toJson());
  }
  // A real answer is read instead.
  h.server.on("PATCH", ApiHarness::api("/profile"),
              ScriptedResponse::json(200, {{"profile", {{"name", "Boshqa"}}}, {"profile_status", "draft"}}));
  // An answer holding a "profile" object is read instead, so the returned name is the server's.
  EXPECT_EQ(test::waitFor(repo.saveProfile(p)).name, "Boshqa");
}

// Each path nests the parent id. The districts answer is a bare array, quarters come under
// "sessions" and organizations under "data", and all three shapes must be read.
TEST_F(CvOperations, ReferenceListsByTheirPaths) {
  h.server.on("GET", ApiHarness::api("/regions/12/districts"),
              ScriptedResponse::json(200, Json::parse(R"([{"id":5,"name":"Chilonzor tumani"}])")));
  h.server.on("GET", ApiHarness::api("/districts/5/quarters"),
              ScriptedResponse::json(200, {{"sessions", {{{"id", 9}, {"name", "Qatortol"}}}}}));
  h.server.on("GET", ApiHarness::api("/organizations"), ScriptedResponse::json(200, {{"data", {{{"id", 3}}}}}));
  EXPECT_EQ(test::waitFor(repo.districts(12)).at(0).name, "Chilonzor tumani");
  EXPECT_EQ(test::waitFor(repo.quarters(5)).at(0).id, 9);
  EXPECT_EQ(test::waitFor(repo.organizations()).size(), 1u);
}

// A plain-text 200 answer is enough for submit, and the request carries no body.
TEST_F(CvOperations, SubmitPostsWithoutABody) {
  h.server.on("POST", ApiHarness::api("/profile/submit"), ScriptedResponse::raw(200, "ok", "text/plain"));
  test::waitFor(repo.submitProfile());
  EXPECT_EQ(h.server.last().path, ApiHarness::api("/profile/submit"));
  EXPECT_TRUE(h.server.last().body.empty());
}

// The "type" field must come before the file part. The file part keeps the original file name, and
// "Diplom.PDF" is sent as application/pdf, so the extension check ignores letter case.
TEST_F(CvOperations, UploadIsAMultipartFormOfTypeThenFile) {
  h.server.on("POST", ApiHarness::api("/profile/documents"), ScriptedResponse::json(201, {{"message", "ok"}}));
  test::waitFor(repo.uploadDocument("master_diploma", {'%', 'P', 'D', 'F'}, "Diplom.PDF"));
  const auto& r = h.server.last();
  EXPECT_NE(r.header("Content-Type").value_or("").find("multipart/form-data"), std::string::npos);
  std::string body = r.bodyText();
  auto type = body.find("name=\"type\"");
  auto file = body.find("name=\"file\"; filename=\"Diplom.PDF\"");
  ASSERT_NE(type, std::string::npos);
  ASSERT_NE(file, std::string::npos);
  EXPECT_LT(type, file);
  EXPECT_NE(body.find("master_diploma"), std::string::npos);
  EXPECT_NE(body.find("Content-Type: application/pdf", file), std::string::npos);

  // A name without a PDF extension is sent as application/octet-stream.
  test::waitFor(repo.uploadDocument("phd_diploma", {'x'}, "skan.jpg"));
  EXPECT_NE(h.server.last().bodyText().find("Content-Type: application/octet-stream"), std::string::npos);

  // When the service sends both "message" and "errors", firstError() returns the first entry under
  // errors, not the message.
  h.server.on("POST", ApiHarness::api("/profile/documents"),
              ScriptedResponse::json(422, {{"message", "Xato"}, {"errors", {{"file", {"Faqat PDF fayl yuklash mumkin."}}}}}));
  auto e = test::waitForError<ApiException>(repo.uploadDocument("phd_diploma", {'x'}, "a.pdf"));
  EXPECT_EQ(e.firstError(), "Faqat PDF fayl yuklash mumkin.");
}

// Only the texts that were set go into the body, and work_experiences is always present, here as
// an empty array. The answer's missing "courses" reads as an empty string.
TEST_F(CvOperations, EnhanceSendsItsBodyAndReadsBothTexts) {
  h.server.on("POST", ApiHarness::api("/ai/enhance-cv"), ScriptedResponse::json(200, {{"achievements", "Yangi"}}));
  CvEnhanceInput in;
  in.courses = "Kurs";
  in.bachelorUniversity = "TATU";
  CvEnhancement e = test::waitFor(repo.enhanceCv(in));
  EXPECT_EQ(e.achievements, "Yangi");
  EXPECT_EQ(e.courses, "");
  EXPECT_EQ(h.server.last().bodyText(), R"({"courses":"Kurs","work_experiences":[],"edu_bachelor_university":"TATU"})");
}

}  // namespace
}  // namespace vm
