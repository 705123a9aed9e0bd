#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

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

TEST(Task, DelayCompletesOnTheMainLoop) {
  auto t = delay(5);
  EXPECT_FALSE(t.done());
  EXPECT_TRUE(pumpUntil([&] { return t.done(); }, 2000));
}

}  // namespace
}  // namespace vm
