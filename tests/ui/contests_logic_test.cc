// The contest card's choice of control, the application labels, the timer
// chip's text and colour, and the delivery of chosen answers.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "async/lifetime.h"
#include "core/utils/labels.h"
#include "data/api/api_client.h"
#include "features/contests/answer_queue.h"
#include "features/contests/contest_action.h"
#include "features/contests/runner_widgets.h"
#include "ui/ui_support.h"

namespace vm::test {
namespace {

// One row of the control table: the first four fields fill the contest, busy is the flag passed to
// contestAction, and expected is the control it must choose.
struct ActionCase {
  const char* name;
  std::optional<std::string> application;
  bool running;
  bool accepts;
  std::optional<int64_t> completed;
  bool busy;
  ContestAction expected;
};

class ContestActions : public ::testing::TestWithParam<ActionCase> {};

// The rows read as an ordered table: busy wins over everything; a completed session gives the
// result even with no application; an approved application starts only while the contest runs;
// with no application, applying is offered only while applications are open; pending, rejected or
// any other status gives nothing.
TEST_P(ContestActions, FirstMatchingRowWins) {
  const auto& c = GetParam();
  Contest contest;
  contest.applicationStatus = c.application;
  contest.isRunning = c.running;
  contest.acceptsApplications = c.accepts;
  contest.completedSessionId = c.completed;
  EXPECT_EQ(contestAction(contest, c.busy), c.expected);
  // The contest's own status plays no part.
  contest.status = "finished";
  EXPECT_EQ(contestAction(contest, c.busy), c.expected);
}

// Each row's name becomes the test's suffix, so a failure names its row.
INSTANTIATE_TEST_SUITE_P(
    Contests, ContestActions,
    ::testing::Values(
        ActionCase{"BusyBeforeAll", "approved", true, true, 5, true, ContestAction::busy},
        ActionCase{"CompletedOnlyResult", "approved", true, true, 5, false, ContestAction::result},
        ActionCase{"CompletedWithoutApplication", std::nullopt, false, false, 5, false, ContestAction::result},
        ActionCase{"ApprovedRunningStarts", "approved", true, true, std::nullopt, false, ContestAction::start},
        ActionCase{"ApprovedNotRunningNothing", "approved", false, true, std::nullopt, false, ContestAction::none},
        ActionCase{"OpenNotAppliedApplies", std::nullopt, false, true, std::nullopt, false, ContestAction::apply},
        ActionCase{"ClosedNotAppliedNothing", std::nullopt, true, false, std::nullopt, false, ContestAction::none},
        ActionCase{"PendingNothing", "pending", true, true, std::nullopt, false, ContestAction::none},
        ActionCase{"RejectedNothing", "rejected", true, true, std::nullopt, false, ContestAction::none},
        ActionCase{"UnknownStatusCountsAsApplied", "waitlisted", true, true, std::nullopt, false,
                   ContestAction::none}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContestLabels, ApplicationWordsAndTones) {
  // Only the exact lower-case words are known: Approved with a capital and the empty string both
  // read as no application, with the muted tone.
  const std::vector<std::tuple<std::optional<std::string>, std::string, std::string>> cases = {
      {"approved", "Ariza tasdiqlangan", "success"}, {"pending", "Ariza kutilmoqda", "warning"},
      {"rejected", "Ariza rad etilgan", "danger"},   {std::nullopt, "Ariza berilmagan", "muted"},
      {"Approved", "Ariza berilmagan", "muted"},     {"", "Ariza berilmagan", "muted"},
  };
  for (const auto& [status, label, tone] : cases) {
    EXPECT_EQ(contestApplicationLabel(status), label) << status.value_or("(absent)");
    EXPECT_EQ(toneOf(contestApplicationColor(status)), tone) << status.value_or("(absent)");
  }
}

TEST(TimerChip, TextAndToneThreshold) {
  // Minutes and seconds each take two digits and minutes are not capped, so 6000 s is 100:00 and
  // 125 s is 02:05. The tone turns to danger at 10 seconds and below; 11 is still brand, and 0 is
  // danger.
  const std::vector<std::tuple<int64_t, std::string, std::string>> cases = {
      {60, "01:00", "brand"}, {11, "00:11", "brand"}, {10, "00:10", "danger"}, {9, "00:09", "danger"},
      {125, "02:05", "brand"}, {0, "00:00", "danger"}, {6000, "100:00", "brand"},
  };
  for (const auto& [seconds, text, tone] : cases) {
    EXPECT_EQ(timerText(seconds), text) << seconds;
    EXPECT_EQ(toneOf(timerColor(seconds)), tone) << seconds;
    contests::TimerChip chip(seconds);
    // The widget's text follows the same rule as timerText.
    EXPECT_EQ(chip.text(), text);
    // The chip shows it as its tone class, the one tone it carries.
    for (const char* other : {"brand", "danger"})
      EXPECT_EQ(chip.get_style_context()->has_class(std::string("tone-") + other), other == tone) << seconds << " " << other;
  }
  // Crossing the threshold swaps the tone, both ways.
  contests::TimerChip chip(11);
  chip.setSeconds(10);
  EXPECT_TRUE(chip.get_style_context()->has_class("tone-danger"));
  EXPECT_FALSE(chip.get_style_context()->has_class("tone-brand"));
  chip.setSeconds(60);
  EXPECT_TRUE(chip.get_style_context()->has_class("tone-brand"));
  EXPECT_FALSE(chip.get_style_context()->has_class("tone-danger"));
}

// ---- Answer delivery

// A service whose answers the test releases one by one.
struct FakeAnswers {
  // One send: the question, the chosen option and the source the test completes or fails to answer
  // it.
  struct Call {
    int64_t question, option;
    TaskSource<void> done;
  };
  std::vector<Call> calls;
  // The callback captures this, so the fake must outlive every queue built with it; each send
  // records a call and returns that call's pending task.
  AnswerQueue::Send send() {
    return [this](int64_t q, int64_t o) {
      calls.push_back({q, o, {}});
      return calls.back().done.task();
    };
  }
  // at throws for an index past the calls made, so a test expecting a call that never happened
  // stops there.
  void succeed(size_t i) { calls.at(i).done.setValue(); }
  void fail(size_t i, ApiException e) { calls.at(i).done.setError(std::make_exception_ptr(e)); }
  // The pairs in the order they were sent, retries included.
  std::vector<std::pair<int64_t, int64_t>> sent() const {
    std::vector<std::pair<int64_t, int64_t>> out;
    for (const auto& c : calls) out.emplace_back(c.question, c.option);
    return out;
  }
};

// A 503 is a passing failure the queue retries; the 422 counts as a refusal for good, as the
// refusal table below shows.
ApiException unavailable() { return ApiException(ApiErrorKind::serviceUnavailable, "Xizmat ishlamayapti.", 503); }
ApiException refused() { return ApiException(ApiErrorKind::validation, "Javob varianti noto'g'ri.", 422); }

// The first field is the number of tries per answer, as the one-try tests below show; four leave
// room for the two failures in the retry test.
constexpr RetryPolicy kQuick{4, 5};

// Nothing more goes out while an answer is in flight, so three adds make one call. The second
// choice for question 1 is still sent after the first instead of replacing it. The test pumps the
// loop after each success before expecting the next call.
TEST(AnswerQueue, OneAtATimeInTheOrderChosen) {
  FakeAnswers service;
  AnswerQueue queue(service.send(), kQuick);
  queue.add(1, 11);
  queue.add(1, 12);
  queue.add(2, 21);
  // The first goes out at once; the later choice for question 1 waits behind it.
  ASSERT_EQ(service.calls.size(), 1u);
  service.succeed(0);
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.succeed(1);
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 3; }));
  service.succeed(2);
  auto settled = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_FALSE(settled.failed());
  EXPECT_EQ(service.sent(), (std::vector<std::pair<int64_t, int64_t>>{{1, 11}, {1, 12}, {2, 21}}));
}

// A 503 and a network failure both count as passing: question 1 is tried three times before
// question 2 goes out, and settled then succeeds.
TEST(AnswerQueue, PassingFailuresAreRetriedBeforeTheNextAnswer) {
  FakeAnswers service;
  AnswerQueue queue(service.send(), kQuick);
  queue.add(1, 11);
  queue.add(2, 21);
  service.fail(0, unavailable());
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.fail(1, ApiException(ApiErrorKind::network, "Internet aloqasi yo'q."));
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 3; }));
  service.succeed(2);
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 4; }));
  service.succeed(3);
  auto settled = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_FALSE(settled.failed());
  EXPECT_EQ(service.sent(), (std::vector<std::pair<int64_t, int64_t>>{{1, 11}, {1, 11}, {1, 11}, {2, 21}}));
}

// settled stays pending while an answer is in flight, even with nothing waiting behind it, and the
// queue is empty once it completes.
TEST(AnswerQueue, SettledWaitsForTheSlowAnswer) {
  FakeAnswers service;
  AnswerQueue queue(service.send(), kQuick);
  queue.add(3, 31);
  auto settled = queue.settled();
  settle(30);
  EXPECT_FALSE(settled.done());
  service.succeed(0);
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_FALSE(settled.failed());
  EXPECT_EQ(queue.waiting(), 0u);
}

// With one try, the first answer's failure is not retried, yet question 2 still goes out. The
// first settled fails with that ApiException; asking for settled again sends the kept answer at
// once, before any loop turn, and this time it succeeds.
TEST(AnswerQueue, UndeliveredAnswerFailsSettledAndIsSentAgainNextTime) {
  FakeAnswers service;
  AnswerQueue queue(service.send(), RetryPolicy{1, 5});
  queue.add(1, 11);
  service.fail(0, unavailable());  // the one try is spent
  queue.add(2, 21);
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.succeed(1);
  auto first = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return first.done(); }));
  ASSERT_TRUE(first.failed());
  EXPECT_THROW(std::rethrow_exception(first.error()), ApiException);

  auto second = queue.settled();
  ASSERT_EQ(service.calls.size(), 3u);
  EXPECT_EQ(service.sent().back(), (std::pair<int64_t, int64_t>{1, 11}));
  service.succeed(2);
  ASSERT_TRUE(pumpFor([&] { return second.done(); }));
  EXPECT_FALSE(second.failed());
}

// A failure, and whether it ends the answer for good.
struct RefusalCase {
  const char* name;
  ApiException failure;
  bool forGood;  // else it may pass later
};

class AnswerRefusals : public ::testing::TestWithParam<RefusalCase> {};

// The third argument of add is a ticket reported back: delivered receives the ticket of each
// answer that succeeds, the refusal callback the question, the ticket and whether it was the
// latest choice. With two tries, a refusal for good is never retried, while a passing failure is
// tried twice before question 2 goes out.
TEST_P(AnswerRefusals, OnlyARefusalForGoodEndsTheAnswer) {
  const RefusalCase& c = GetParam();
  FakeAnswers service;
  std::vector<uint64_t> delivered;
  std::vector<std::pair<int64_t, uint64_t>> refusedAnswers;
  AnswerQueue queue(service.send(), RetryPolicy{2, 5},
                    {[&](uint64_t ticket) { delivered.push_back(ticket); },
                     [&](int64_t q, uint64_t ticket, bool latest) {
                       EXPECT_TRUE(latest);
                       refusedAnswers.emplace_back(q, ticket);
                     }});
  queue.add(1, 11, 101);
  queue.add(2, 21, 102);
  service.fail(0, c.failure);
  if (!c.forGood) {
    ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
    EXPECT_EQ(service.sent()[1], (std::pair<int64_t, int64_t>{1, 11})) << "tried again";
    service.fail(1, c.failure);
  }
  // Question 2's call index: 1 after a single refused try, 2 after two passing tries.
  const size_t next = c.forGood ? 1 : 2;
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == next + 1; }));
  EXPECT_EQ(service.sent()[next], (std::pair<int64_t, int64_t>{2, 21}));
  service.succeed(next);
  EXPECT_EQ(delivered, (std::vector<uint64_t>{102}));

  auto settled = queue.settled();
  if (c.forGood) {
    // Told once, never sent again, and the finish goes on.
    EXPECT_EQ(refusedAnswers, (std::vector<std::pair<int64_t, uint64_t>>{{1, 101}}));
    ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
    EXPECT_FALSE(settled.failed());
    auto again = queue.settled();
    ASSERT_TRUE(pumpFor([&] { return again.done(); }));
    EXPECT_FALSE(again.failed());
    EXPECT_EQ(service.calls.size(), 2u);
  } else {
    // Two spent tries leave the answer undelivered, so settled fails; the next settled sends it a
    // fourth time, and 101 is delivered after 102.
    EXPECT_TRUE(refusedAnswers.empty());
    ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
    EXPECT_TRUE(settled.failed());
    auto again = queue.settled();  // the finish tried again sends it again
    ASSERT_EQ(service.calls.size(), 4u);
    service.succeed(3);
    ASSERT_TRUE(pumpFor([&] { return again.done(); }));
    EXPECT_FALSE(again.failed());
    EXPECT_EQ(delivered, (std::vector<uint64_t>{102, 101}));
  }
}

// 409, 422 and 403 end an answer; 429, 408, 503 and a network failure are retried. The 408 case
// carries the unknown kind and still counts as passing.
INSTANTIATE_TEST_SUITE_P(
    AnswerQueue, AnswerRefusals,
    ::testing::Values(
        RefusalCase{"Conflict409", ApiException(ApiErrorKind::conflict, "Javob allaqachon qabul qilingan.", 409), true},
        RefusalCase{"Validation422", ApiException(ApiErrorKind::validation, "Javob varianti noto'g'ri.", 422), true},
        RefusalCase{"Forbidden403", ApiException(ApiErrorKind::forbidden, "Ruxsat yo'q.", 403), true},
        RefusalCase{"Throttled429", ApiException(ApiErrorKind::tooManyRequests, "Juda ko'p so'rov.", 429), false},
        RefusalCase{"Timeout408", ApiException(ApiErrorKind::unknown, "So'rov vaqti tugadi.", 408), false},
        RefusalCase{"Unavailable503", ApiException(ApiErrorKind::serviceUnavailable, "Xizmat ishlamayapti.", 503),
                    false},
        RefusalCase{"NoNetwork", ApiException(ApiErrorKind::network, "Internet aloqasi yo'q."), false}),
    [](const auto& info) { return std::string(info.param.name); });

// An expired sign-in says nothing about the answer: it is kept (and stays in
// the journal) for the finish to send again, and nobody is told it was refused.
TEST(AnswerQueue, AnExpiredSignInKeepsTheAnswer) {
  FakeAnswers service;
  std::vector<uint64_t> delivered;
  bool told = false;
  AnswerQueue queue(service.send(), RetryPolicy{2, 5},
                    {[&](uint64_t ticket) { delivered.push_back(ticket); },
                     [&](int64_t, uint64_t, bool) { told = true; }});
  queue.add(1, 11, 101);
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 1; }));
  service.fail(0, ApiException(ApiErrorKind::unauthorized, "Avtorizatsiya talab qilinadi.", 401));
  auto settled = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_TRUE(settled.failed());
  EXPECT_FALSE(told);
  // Asking again resends question 1 as the second call, and this time its ticket 101 is delivered.
  auto again = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.succeed(1);
  ASSERT_TRUE(pumpFor([&] { return again.done(); }));
  EXPECT_FALSE(again.failed());
  EXPECT_EQ(delivered, (std::vector<uint64_t>{101}));
}

TEST(AnswerQueue, ARefusalOfAnOlderChoiceIsNotTold) {
  // The refusal of the first choice still reaches the callback, but with latest false because a
  // newer choice for question 1 exists; that newer choice then succeeds.
  FakeAnswers service;
  std::vector<bool> told;
  AnswerQueue queue(service.send(), RetryPolicy{1, 5},
                    {{}, [&](int64_t, uint64_t, bool latest) { told.push_back(latest); }});
  queue.add(1, 11, 1);
  queue.add(1, 12, 2);  // chosen again while the first is in flight
  service.fail(0, refused());
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.succeed(1);
  auto settled = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_FALSE(settled.failed());
  EXPECT_EQ(told, std::vector<bool>{false});
}

// With one try, the failed first choice is neither retried nor counted against settled, because a
// later choice for the same question was delivered; only two calls are made.
TEST(AnswerQueue, ALaterChoiceMakesAnEarlierFailureMoot) {
  FakeAnswers service;
  AnswerQueue queue(service.send(), RetryPolicy{1, 5});
  queue.add(1, 11);
  queue.add(1, 12);
  service.fail(0, unavailable());
  ASSERT_TRUE(pumpFor([&] { return service.calls.size() == 2; }));
  service.succeed(1);
  auto settled = queue.settled();
  ASSERT_TRUE(pumpFor([&] { return settled.done(); }));
  EXPECT_FALSE(settled.failed());
  EXPECT_EQ(service.calls.size(), 2u);
}

// Destroying the queue with one answer in flight and one waiting completes settled at once, and a
// late success of the in-flight call sends nothing more.
TEST(AnswerQueue, GoneQueueSendsNoMoreAndReleasesItsWaiters) {
  FakeAnswers service;
  Task<void> settled;
  {
    AnswerQueue queue(service.send(), kQuick);
    queue.add(1, 11);
    queue.add(2, 21);
    settled = queue.settled();
  }
  EXPECT_TRUE(settled.done());
  service.succeed(0);
  settle(30);
  EXPECT_EQ(service.calls.size(), 1u);
}

// A test runner's finish waits for its queue through its own scope. Whichever
// of the two the owner declares first, the owner going never resumes the
// finish: the scope ending destroys it where it waits, and the queue going
// cancels its waiters instead of resuming them.
struct FinishCounts {
  // resumed counts finishes that ran past their wait; framesGone counts destroyed coroutine
  // frames.
  int resumed = 0;
  int framesGone = 0;
};
// A local of the coroutine whose destructor runs when its frame is destroyed, whether or not the
// coroutine finished.
struct FrameGone {
  int* count;
  ~FrameGone() { ++*count; }
};
// The FrameGone local makes the frame's destruction countable, and the increment after the wait
// counts every resumption.
Task<void> finishAfterQueue(const LifetimeOwner& life, AnswerQueue& queue, FinishCounts& counts) {
  FrameGone gone{&counts.framesGone};
  co_await life.wait(queue.settled());
  ++counts.resumed;
}
// Members are destroyed in reverse order of declaration, so here life is destroyed before queue.
struct QueueDeclaredFirst {
  explicit QueueDeclaredFirst(AnswerQueue::Send send) : queue(std::move(send), kQuick) {}
  AnswerQueue queue;
  LifetimeOwner life;  // ends first
};
// Here queue, declared last, is destroyed before life.
struct QueueDeclaredLast {
  explicit QueueDeclaredLast(AnswerQueue::Send send) : queue(std::move(send), kQuick) {}
  LifetimeOwner life;
  AnswerQueue queue;  // goes first, with the finish still waiting
};

// The fake is declared before the owner so it outlives the queue whose send callback points at it.
// The finish is detached and the owner reset while question 1 is in flight; the frame must be
// destroyed exactly once and never resumed, even after the late success.
template <typename Owner>
void expectOwnerGoesQuietly(const char* what) {
  FakeAnswers service;
  FinishCounts counts;
  auto owner = std::make_unique<Owner>(service.send());
  owner->queue.add(1, 11);
  detach(finishAfterQueue(owner->life, owner->queue, counts));
  owner.reset();
  EXPECT_EQ(counts.resumed, 0) << what;
  EXPECT_EQ(counts.framesGone, 1) << what;
  service.succeed(0);  // the answer in flight arrives after all
  settle(30);
  EXPECT_EQ(counts.resumed, 0) << what;
}

// Runs the same check for both declaration orders.
TEST(AnswerQueue, ItsOwnerGoingResumesNothingWhicheverGoesFirst) {
  expectOwnerGoesQuietly<QueueDeclaredFirst>("scope declared last");
  expectOwnerGoesQuietly<QueueDeclaredLast>("queue declared last");
}

}  // namespace
}  // namespace vm::test
