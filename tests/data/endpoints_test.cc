// Service paths built around ids.

#include "data/api/endpoints.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vm {
namespace {

// Each builder places the id between fixed path segments. The table pairs each built path with the
// one expected.
TEST(Endpoints, PlaceTheIdInThePath) {
  struct Case {
    std::string built, expected;
  };
  const Case cases[] = {
      {Api::contestApply(12), "/contests/12/apply"},
      {Api::contestStart(12), "/contests/12/start"},
      {Api::session(5), "/sessions/5"},
      {Api::sessionAnswer(5), "/sessions/5/answer"},
      {Api::sessionFinish(5), "/sessions/5/finish"},
      {Api::result(8), "/results/8"},
      {Api::resultObjection(8), "/results/8/objection"},
      {Api::resultAiAnalyze(8), "/results/8/ai-analyze"},
      {Api::certificateDownload(3), "/certificates/3/download"},
      {Api::notificationRead(44), "/notifications/44/read"},
      {Api::authSession(2), "/auth/sessions/2"},
      {Api::districts(10), "/regions/10/districts"},
      {Api::quarters(101), "/districts/101/quarters"},
  };
  // Each pair is checked on its own, so a failure prints the exact path that differs.
  for (const Case& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(Endpoints, IdsAreWrittenInFullDecimal) {
  // Beyond double precision, and without grouping or exponent.
  EXPECT_EQ(Api::result(9007199254740993), "/results/9007199254740993");
  EXPECT_EQ(Api::session(INT64_MAX), "/sessions/9223372036854775807");
  // Zero and one million check that there is no special case for 0 and no "1e+06" or "1,000,000"
  // form.
  EXPECT_EQ(Api::notificationRead(0), "/notifications/0/read");
  EXPECT_EQ(Api::quarters(1000000), "/districts/1000000/quarters");
}

}  // namespace
}  // namespace vm
