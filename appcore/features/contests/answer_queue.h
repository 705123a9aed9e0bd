#pragma once
// Delivers the runner's chosen answers to the service without losing any.
//
// Answers go out at once, one request at a time and in the order they were
// chosen, so a later choice for a question always lands after an earlier one.
// A request that fails for a passing reason (no network, 5xx, 408, 429) is
// tried again after a short, growing pause. settled() waits until the latest
// choice of every question has been acknowledged; it fails once with an answer
// that gave up, and the next call sends that answer again. A refusal that
// retrying cannot change (any other 4xx) ends that answer: it is reported
// once, never sent again, and does not hold up settled().

#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "async/task.h"

namespace vm {

struct RetryPolicy {
  int attempts = 4;              // tries per answer, the first included
  unsigned firstPauseMs = 400;   // doubled after every further failure
};

class AnswerQueue {
 public:
  using Send = std::function<Task<void>(int64_t questionId, int64_t optionId)>;
  // What became of each answer, named by the ticket it was added with. They
  // may run after the queue has gone, with an answer that was in flight.
  struct Outcomes {
    std::function<void(uint64_t ticket)> delivered;
    // Refused for good; `latest` when no later choice of the question is queued.
    std::function<void(int64_t questionId, uint64_t ticket, bool latest)> refused;
  };

  explicit AnswerQueue(Send send, RetryPolicy policy = {}, Outcomes outcomes = {});
  // Stops sending; a request in flight ends unread. Whoever waits for
  // settled() is cancelled with it, never resumed here.
  ~AnswerQueue();
  AnswerQueue(const AnswerQueue&) = delete;
  AnswerQueue& operator=(const AnswerQueue&) = delete;

  // Queues one answer and starts sending if nothing is in flight.
  void add(int64_t questionId, int64_t optionId, uint64_t ticket = 0);

  // Completes once the latest choice of every question is acknowledged. Fails
  // with the last failure of an answer that could not be delivered.
  Task<void> settled();

  // Answers queued or in flight.
  size_t waiting() const;

 private:
  struct State;
  static Task<void> pump(std::shared_ptr<State> st);
  static Task<void> waitSettled(std::shared_ptr<State> st);
  static void enqueue(State& st, int64_t questionId, int64_t optionId, uint64_t ticket);

  std::shared_ptr<State> st_;
};

}  // namespace vm
