#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "async/lifetime.h"
#include "async/main_loop.h"
#include "async/task.h"

namespace vm {
namespace {

Task<int> twice(Task<int> in) { co_return 2 * co_await in; }

Task<std::string> failing(Task<void> gate) {
  co_await gate;
  throw std::runtime_error("boom");
}

TEST(Task, ResumesWaitersInOrderWhenTheSourceCompletes) {
  TaskSource<int> src;
  auto a = twice(src.task());
  auto b = twice(src.task());
  EXPECT_FALSE(a.done());
  src.setValue(21);
  ASSERT_TRUE(a.done() && b.done());
  EXPECT_EQ(a.value(), 42);
  EXPECT_EQ(b.value(), 42);
}

TEST(Task, CarriesExceptionsToTheAwaiter) {
  TaskSource<void> gate;
  auto t = failing(gate.task());
  gate.setValue();
  ASSERT_TRUE(t.failed());
  EXPECT_THROW(std::rethrow_exception(t.error()), std::runtime_error);
}

TEST(Task, ObserverRunsOnceAndImmediatelyWhenDone) {
  int calls = 0;
  auto t = readyTask(5);
  t.onDone([&] { ++calls; });
  EXPECT_EQ(calls, 1);
}

TEST(Task, SecondCompletionIsIgnored) {
  TaskSource<int> src;
  src.setValue(1);
  src.setValue(2);
  EXPECT_EQ(src.task().value(), 1);
}

// An owner that goes away while its coroutine waits: the coroutine sees the
// ended lifetime and touches nothing.
struct Owner {
  LifetimeOwner life;
  int touched = 0;
  Task<void> load(Task<int> answer) {
    auto token = life.token();
    int v = co_await answer;
    if (!token) co_return;
    touched = v;
  }
};

TEST(Task, EndedLifetimeStopsTheContinuation) {
  TaskSource<int> src;
  auto owner = std::make_unique<Owner>();
  auto t = owner->load(src.task());
  owner.reset();
  src.setValue(7);  // would write into freed memory without the check (ASan)
  EXPECT_TRUE(t.done());
}

// A local whose destructor says the frame holding it went.
struct FrameMark {
  int* gone;
  ~FrameMark() { ++*gone; }
};

// An owner waiting through its scope; `resumed` counts continuations.
struct ScopedOwner {
  int resumed = 0;
  int framesGone = 0;
  LifetimeOwner life;

  Task<int> load(Task<int> answer) {
    FrameMark mark{&framesGone};
    int v = co_await life.wait(std::move(answer));
    ++resumed;
    co_return v;
  }
};

// A request-like source whose cancel hook counts.
struct CountedSource {
  TaskSource<int> src;
  int cancels = 0;
  CountedSource() {
    src.onCancel([this] { ++cancels; });
  }
};

Task<int> relay(Task<int> in, int* framesGone) {
  FrameMark mark{framesGone};
  co_return co_await std::move(in);
}

TEST(Scope, OwnerGoingWhileWaitingDestroysTheFrameAndCancelsTheWork) {
  // How the awaited work is reached: straight, or through coroutines that
  // only pass it on (a repository over the client).
  for (int depth : {0, 1, 3}) {
    SCOPED_TRACE(depth);
    CountedSource leaf;
    int relaysGone = 0;
    Task<int> work = leaf.src.task();
    for (int i = 0; i < depth; ++i) work = relay(std::move(work), &relaysGone);
    auto owner = std::make_unique<ScopedOwner>();
    Task<int> t = owner->load(std::move(work));
    EXPECT_EQ(leaf.cancels, 0);
    owner->life.end();
    EXPECT_EQ(owner->framesGone, 1) << "the waiting frame and its locals went with the scope";
    EXPECT_EQ(owner->resumed, 0);
    owner.reset();
    EXPECT_EQ(relaysGone, depth);
    EXPECT_EQ(leaf.cancels, 1);
    ASSERT_TRUE(t.failed());
    EXPECT_TRUE(isCancellation(t.error()));
    leaf.src.setValue(7);  // an answer after all changes nothing (ASan)
  }
}

TEST(Scope, WorkSomeoneElseStillWantsRunsOn) {
  enum class Other { coroutine, observer, scopedObserver };
  for (Other other : {Other::coroutine, Other::observer, Other::scopedObserver}) {
    SCOPED_TRACE(int(other));
    CountedSource leaf;
    int seen = 0;
    int relaysGone = 0;
    LifetimeOwner otherScope;
    Task<int> kept;
    if (other == Other::coroutine) kept = relay(leaf.src.task(), &relaysGone);
    if (other == Other::observer) leaf.src.task().onDone([&] { ++seen; });
    if (other == Other::scopedObserver) otherScope.onDone(leaf.src.task(), [&] { ++seen; });
    auto owner = std::make_unique<ScopedOwner>();
    auto t = owner->load(leaf.src.task());
    owner.reset();
    EXPECT_EQ(leaf.cancels, 0);
    leaf.src.setValue(3);
    if (other == Other::coroutine) {
      ASSERT_TRUE(kept.done());
      EXPECT_EQ(kept.value(), 3);
    } else {
      EXPECT_EQ(seen, 1);
    }
  }
}

TEST(Scope, ALiveOwnerIsResumedWithTheValueOrTheError) {
  ScopedOwner owner;
  TaskSource<int> ok;
  auto a = owner.load(ok.task());
  ok.setValue(5);
  ASSERT_TRUE(a.done());
  EXPECT_EQ(a.value(), 5);
  EXPECT_EQ(owner.resumed, 1);

  TaskSource<int> bad;
  auto b = owner.load(bad.task());
  bad.setError(std::make_exception_ptr(std::runtime_error("boom")));
  ASSERT_TRUE(b.failed());
  EXPECT_FALSE(isCancellation(b.error()));
  EXPECT_EQ(owner.resumed, 1);
  // A finished task is taken at once, with no suspension.
  auto c = owner.load(readyTask(9));
  ASSERT_TRUE(c.done());
  EXPECT_EQ(c.value(), 9);
}

TEST(Scope, AnEndedScopeNeverResumesAnything) {
  ScopedOwner owner;
  owner.life.end();
  auto t = owner.load(readyTask(1));  // even an answer already there
  EXPECT_EQ(owner.resumed, 0);
  EXPECT_EQ(owner.framesGone, 1);
  EXPECT_TRUE(isCancellation(t.error()));
  int calls = 0;
  TaskSource<int> src;
  owner.life.onDone(src.task(), [&] { ++calls; });
  src.setValue(1);
  EXPECT_EQ(calls, 0);
}

TEST(Scope, ScopedObserverIsDroppedWhenTheScopeEnds) {
  CountedSource leaf;
  int calls = 0;
  {
    LifetimeOwner scope;
    scope.onDone(leaf.src.task(), [&] { ++calls; });
  }
  EXPECT_EQ(leaf.cancels, 1) << "nobody wants the answer any more";
  leaf.src.setValue(1);
  EXPECT_EQ(calls, 0);
}

// Whoever waits on a coroutine that its scope cancelled goes with it: never
// resumed, never left hanging with its frame alive.
TEST(Scope, WaitersOnACancelledTaskAreCancelledToo) {
  TaskSource<int> src;
  auto owner = std::make_unique<ScopedOwner>();
  int outerGone = 0;
  auto outer = relay(owner->load(src.task()), &outerGone);
  std::vector<std::string> reported;
  auto previous = setDetachErrorHandler([&](const std::string& what, const std::string&) { reported.push_back(what); });
  detach(relay(outer, &outerGone));
  owner.reset();
  setDetachErrorHandler(std::move(previous));
  EXPECT_EQ(outerGone, 2);
  EXPECT_TRUE(isCancellation(outer.error()));
  EXPECT_TRUE(reported.empty()) << "a cancellation is no failure";
  src.setValue(1);
}

// The first waiter, once resumed, ends the owner of the second: the second
// is taken off and never resumed (ASan would see the freed owner).
TEST(Scope, AWaiterEndedByAnEarlierOneIsNotResumed) {
  TaskSource<int> src;
  auto second = std::make_unique<ScopedOwner>();
  // A coroutine lambda's captures live in the closure: keep it.
  auto firstBody = [&]() -> Task<void> {
    co_await src.task();
    second.reset();
  };
  auto first = firstBody();
  auto t = second->load(src.task());
  src.setValue(1);
  EXPECT_TRUE(first.done());
  EXPECT_TRUE(isCancellation(t.error()));
}

// A coroutine that is running when the last one waiting on it goes is not
// destroyed under its own feet: it runs to its end.
TEST(Scope, RunningWorkIsNotCancelled) {
  TaskSource<int> gate;
  auto owner = std::make_unique<ScopedOwner>();
  bool finished = false;
  auto workBody = [&]() -> Task<int> {
    co_await gate.task();
    owner.reset();  // the one waiting goes while this runs
    finished = true;
    co_return 2;
  };
  auto work = workBody();
  auto t = owner->load(work);
  gate.setValue(0);
  EXPECT_TRUE(finished);
  EXPECT_EQ(work.value(), 2);
  EXPECT_TRUE(isCancellation(t.error()));
}

Task<void> throwsAfter(Task<void> gate, std::string message) {
  co_await gate;
  throw std::runtime_error(message);
}
Task<void> endsQuietly(Task<void> gate) { co_await gate; }
Task<void> waitsForever(Task<int> never, LifetimeOwner& scope) { co_await scope.wait(std::move(never)); }

TEST(Detach, AFailureIsReportedWithWhereItStartedAndNothingElseIs) {
  struct Report {
    std::string what, error;
  };
  std::vector<Report> reports;
  auto previous = setDetachErrorHandler(
      [&](const std::string& what, const std::string& error) { reports.push_back({what, error}); });
  TaskSource<void> gate;
  TaskSource<int> never;
  auto scope = std::make_unique<LifetimeOwner>();
  const int firstLine = __LINE__ + 1;
  detach(throwsAfter(gate.task(), "disk full"));
  detach(endsQuietly(gate.task()));
  detach(waitsForever(never.task(), *scope));
  detach(throwsAfter(readyTask(), "at once"));
  gate.setValue();
  scope.reset();  // cancelled, not failed
  setDetachErrorHandler(std::move(previous));
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].error, "at once");
  EXPECT_EQ(reports[1].error, "disk full");
  // The function and the line that detached each one.
  EXPECT_EQ(reports[0].what, "TestBody (task_test.cc:" + std::to_string(firstLine + 3) + ")");
  EXPECT_EQ(reports[1].what, "TestBody (task_test.cc:" + std::to_string(firstLine) + ")");
}

TEST(Task, DelayCompletesOnTheMainLoop) {
  auto t = delay(5);
  EXPECT_FALSE(t.done());
  EXPECT_TRUE(pumpUntil([&] { return t.done(); }, 2000));
}

}  // namespace
}  // namespace vm
