// The demo service's results and certificates, through the client.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "demo_state.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::waitFor;

// Starts its own demo server, as in the other suites, and signs in by saving the demo token before
// any request is sent.
struct SignedInDemo {
  SignedInDemo() { waitFor(tokens.save("demo-token-dilnoza")); }
  test::DevServerProcess process{test::devserverProgram(), {"--port", "0"}};
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};
};

// The seeded results cover every grade letter and at least one session that has no grade yet.
TEST(DevServerResults, SeededResultsCoverEveryView) {
  SignedInDemo d;
  auto list = waitFor(d.repo.results());
  ASSERT_GE(list.size(), 6u);
  std::set<std::string> grades;
  bool ungraded = false;
  for (const auto& s : list) {
    if (s.grade)
      grades.insert(std::string(gradeLetter(*s.grade)));
    else
      ungraded = true;
  }
  EXPECT_EQ(grades, (std::set<std::string>{"A+", "A", "B", "C", "D"}));
  EXPECT_TRUE(ungraded);
  // Newest first.
  EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](const SessionSummary& a, const SessionSummary& b) {
    return a.finishedAt.value_or("") > b.finishedAt.value_or("");
  }));

  // Each flag must be set by at least one result detail, so the seeds together show every case a
  // view handles.
  bool pending = false, hiddenBenchmark = false, shownBenchmark = false, above100 = false, feedback = false,
       bare = false;
  for (const auto& s : list) {
    ResultDetail r = waitFor(d.repo.result(s.id));
    EXPECT_EQ(r.session.id, s.id);
    pending |= r.objectionStatus == "pending";
    // Zero participants marks a benchmark that is hidden. More than zero marks one that is shown.
    hiddenBenchmark |= r.benchmark.participants == 0;
    shownBenchmark |= r.benchmark.participants > 0;
    // An indicator percentage may go above 100.
    for (const auto& i : r.indicatorScores) above100 |= i.percentage > 100;
    for (const auto& o : r.oralAnswers) {
      // Some oral answers carry both feedback and a score, and others carry neither.
      feedback |= o.contentFeedback.has_value() && o.score.has_value();
      bare |= !o.contentFeedback && !o.score;
    }
  }
  EXPECT_TRUE(pending && hiddenBenchmark && shownBenchmark && above100 && feedback && bare);
  // An id that matches no result gives 404.
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.result(999999)).statusCode, 404);
}

TEST(DevServerResults, ObjectionIsFiledOnce) {
  SignedInDemo d;
  // Result 1056 starts without an objection. The padded message is refused before any objection is
  // filed.
  const int64_t id = 1056;
  EXPECT_FALSE(waitFor(d.repo.result(id)).objectionStatus);
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.submitObjection(id, "  qisqa  ")).statusCode, 422);
  waitFor(d.repo.submitObjection(id, "12-savol noto'g'ri baholangan"));
  EXPECT_EQ(waitFor(d.repo.result(id)).objectionStatus, "pending");
  // Once an objection is pending, a second one is refused with 422.
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.submitObjection(id, "Yana bir bor yozaman")).statusCode, 422);
}

// Result 1056 has a full analysis, while result 1029 has only a strategy and every list empty.
TEST(DevServerResults, AnalysesFullAndStrategyOnly) {
  SignedInDemo d;
  AiAnalysis full = waitFor(d.repo.aiAnalyze(1056));
  EXPECT_FALSE(full.strategy.empty());
  EXPECT_FALSE(full.strengths.empty() || full.focusAreas.empty() || full.monthlyPlan.empty() || full.resources.empty());
  AiAnalysis strategyOnly = waitFor(d.repo.aiAnalyze(1029));
  EXPECT_FALSE(strategyOnly.strategy.empty());
  EXPECT_TRUE(strategyOnly.strengths.empty() && strategyOnly.focusAreas.empty() && strategyOnly.monthlyPlan.empty() &&
              strategyOnly.resources.empty());
}

// Among the certificates, at least one lacks a grade, one lacks a contest title and one lacks a
// verify URL.
TEST(DevServerResults, CertificatesAndTheirPdfs) {
  SignedInDemo d;
  auto certificates = waitFor(d.repo.certificates());
  ASSERT_GE(certificates.size(), 4u);
  bool noGrade = false, noTitle = false, noVerify = false;
  for (const auto& c : certificates) {
    noGrade |= !c.grade;
    noTitle |= !c.contestTitle;
    noVerify |= !c.verifyUrl;
  }
  EXPECT_TRUE(noGrade && noTitle && noVerify);

  // Exactly one certificate downloads as empty bytes. Every other download must start with
  // "%PDF-", have one page and carry the end marker.
  int empty = 0;
  for (const auto& c : certificates) {
    auto pdf = waitFor(d.repo.certificatePdf(c.id));
    if (pdf.empty()) {
      ++empty;
      continue;
    }
    std::string text(pdf.begin(), pdf.end());
    // `rfind` starting at position 0 only matches at the start, so this is a starts-with check.
    EXPECT_EQ(text.rfind("%PDF-", 0), 0u);
    EXPECT_NE(text.find("/Count 1"), std::string::npos) << "one page";
    EXPECT_NE(text.find("%%EOF"), std::string::npos);
  }
  EXPECT_EQ(empty, 1);
  EXPECT_EQ(test::waitForError<ApiException>(d.repo.certificatePdf(424242)).statusCode, 404);
}

// A session the runner finished is scored from its answers.
TEST(DevServerResults, SessionResultIsScoredFromTheAnswers) {
  // Uses the demo state in process, with no server. `addSessionResult` scores a finished session
  // straight into `state.results`.
  devserver::DemoState state;
  devserver::SessionResultSeed seed;
  seed.userId = devserver::kDemoUserId;
  seed.sessionId = 7001;
  seed.contestTitle = "Sinov tanlovi";
  seed.finishedAt = "2026-12-15 10:42";
  // Ten questions: 0 to 5 fall under the first indicator and 6 to 9 under the second, and
  // questions 3 and 8 are wrong. That gives 8/10 = 80% overall, 5/6 for the first indicator and
  // 3/4 = 75% for the second.
  for (int i = 0; i < 10; ++i) seed.questions.push_back({i < 6 ? "Kasbiy bilim" : "Muloqot", i != 3 && i != 8});
  seed.oral.push_back({"O'zingiz haqingizda gapiring", "Muloqot"});
  seed.cameraViolations = 1;
  // The certificate count is taken before scoring, to see whether scoring issues a new one.
  const size_t certificatesBefore = state.results.certificates.size();
  devserver::addSessionResult(state, seed);

  const auto& r = state.results.results.at(7001);
  EXPECT_EQ(r.session["percentage"], 80.0);
  EXPECT_EQ(r.session["grade"], "A");
  EXPECT_EQ(r.session["answers_count"], 10);
  EXPECT_EQ(r.session["correct_answers_count"], 8);
  EXPECT_EQ(r.session["camera_violations"], 1);
  ASSERT_EQ(r.indicatorScores.size(), 2u);
  EXPECT_EQ(r.indicatorScores[0]["indicator"], "Kasbiy bilim");
  // 5/6 is 83.33…, and the check with a 1e-9 tolerance against 83.3 shows the percentage is
  // rounded to one decimal.
  EXPECT_NEAR(r.indicatorScores[0]["percentage"].get<double>(), 83.3, 1e-9);
  EXPECT_EQ(r.indicatorScores[1]["percentage"], 75.0);
  EXPECT_EQ(r.oralAnswers.size(), 1u);
  // The benchmark counts more than one participant, so the new session is compared with others.
  EXPECT_GT(r.benchmark["participants"].get<int>(), 1);
  // A passing grade brings a certificate in the holder's name.
  ASSERT_EQ(state.results.certificates.size(), certificatesBefore + 1);
  // The certificate taken is the one with the largest key, since `certificates` is read from its
  // last entry.
  const Json& cert = state.results.certificates.rbegin()->second.record;
  EXPECT_EQ(cert["user_name"], "Dilnoza Karimova");
  EXPECT_EQ(cert["contest_title"], "Sinov tanlovi");

  // Nothing answered right: D, and no certificate.
  seed.sessionId = 7002;
  for (auto& q : seed.questions) q.correct = false;
  devserver::addSessionResult(state, seed);
  EXPECT_EQ(state.results.results.at(7002).session["grade"], "D");
  EXPECT_EQ(state.results.certificates.size(), certificatesBefore + 1);
}

}  // namespace
}  // namespace vm
