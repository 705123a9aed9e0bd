// The results and certificates operations over HTTP.

#include <gtest/gtest.h>

#include "data/api/api_exception.h"
#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;
using test::waitFor;

// Each test gets a fresh harness, so scripted routes and recorded requests never carry over from
// one test to the next.
class ResultsOperations : public ::testing::Test {
 protected:
  ApiHarness h;
  // Members are built in declaration order, so h.client exists before repo is built over it.
  ApiRepository repo{h.client};
};

TEST_F(ResultsOperations, ResultsListUnderDataOrBareArray) {
  // Of the three elements under data, the bare number 5 is dropped, leaving ids 2 and 1 in the
  // order they were received.
  h.server.on("GET", ApiHarness::api("/results"),
              ScriptedResponse::json(200, {{"data", {{{"id", 2}}, 5, {{"id", 1}}}}}));
  auto list = waitFor(repo.results());
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 2);
  // Scripting the same method and path again replaces the earlier answer, as the expected id 9
  // shows. The list may also arrive as a bare array.
  h.server.on("GET", ApiHarness::api("/results"), ScriptedResponse::json(200, Json::parse(R"([{"id": 9}])")));
  EXPECT_EQ(waitFor(repo.results()).at(0).id, 9);
  // One element that lacks an id fails the whole list, rather than being skipped like the number
  // above.
  h.server.on("GET", ApiHarness::api("/results"), ScriptedResponse::json(200, {{"data", {{{"grade", "A"}}}}}));
  test::waitForError<ReadError>(repo.results());  // a summary without id
}

TEST_F(ResultsOperations, DetailObjectionAndAnalysisRequests) {
  h.server.on("GET", ApiHarness::api("/results/42"), ScriptedResponse::json(200, {{"session", {{"id", 42}}}}));
  EXPECT_EQ(waitFor(repo.result(42)).session.id, 42);

  h.server.on("POST", ApiHarness::api("/results/42/objection"), ScriptedResponse::json(200, Json::array()));
  waitFor(repo.submitObjection(42, "Savol noto'g'ri baholangan"));
  // The objection text is sent as the only member of a JSON object, under message.
  EXPECT_EQ(h.server.last().bodyJson(), (Json{{"message", "Savol noto'g'ri baholangan"}}));

  h.server.on("POST", ApiHarness::api("/results/42/ai-analyze"), ScriptedResponse::json(200, {{"strategy", "Reja"}}));
  EXPECT_EQ(waitFor(repo.aiAnalyze(42)).strategy, "Reja");
  EXPECT_TRUE(h.server.last().body.empty());

  // A 422 answer with a message becomes an ApiException whose first error is that message.
  h.server.on("POST", ApiHarness::api("/results/42/objection"),
              ScriptedResponse::json(422, {{"message", "Allaqachon yuborilgan."}}));
  auto e = test::waitForError<ApiException>(repo.submitObjection(42, "Yana bir bor e'tiroz"));
  EXPECT_EQ(e.firstError(), "Allaqachon yuborilgan.");
}

TEST_F(ResultsOperations, CertificatePdfBytes) {
  h.server.on("GET", ApiHarness::api("/certificates"), ScriptedResponse::json(200, {{"data", {{{"id", 4}}}}}));
  EXPECT_EQ(waitFor(repo.certificates()).at(0).id, 4);

  h.server.on("GET", ApiHarness::api("/certificates/4/download"),
              ScriptedResponse::raw(200, std::string("%PDF-1.5\n\0\xff", 11), "application/pdf"));
  auto bytes = waitFor(repo.certificatePdf(4));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), std::string("%PDF-1.5\n\0\xff", 11));

  h.server.on("GET", ApiHarness::api("/certificates/4/download"), ScriptedResponse::noBody(200));
  // A successful answer with no body yields an empty byte list, not an error.
  EXPECT_TRUE(waitFor(repo.certificatePdf(4)).empty());

  h.server.on("GET", ApiHarness::api("/certificates/4/download"),
              ScriptedResponse::json(404, {{"message", "Sertifikat topilmadi."}}));
  EXPECT_EQ(test::waitForError<ApiException>(repo.certificatePdf(4)).firstError(), "Sertifikat topilmadi.");
}

}  // namespace
}  // namespace vm
