#include "features/contests/answer_queue.h"

#include "async/main_loop.h"
#include "data/api/api_exception.h"

namespace vm {

namespace {
// A refusal that may pass later: no answer at all, a timeout, a throttle, a
// fault of the service.
bool passing(const ApiException& e) {
  switch (e.kind) {
    case ApiErrorKind::network:
    case ApiErrorKind::serviceUnavailable:
    case ApiErrorKind::tooManyRequests:
      return true;
    default:
      return e.statusCode && (*e.statusCode >= 500 || *e.statusCode == 408);
  }
}

// The service has looked at the answer and will not take it, however often it comes.
// A refused sign-in is about the token, not the answer: the answer stays to be sent.
bool refusedForGood(const ApiException& e) {
  if (e.kind == ApiErrorKind::unauthorized || e.kind == ApiErrorKind::passwordChangeRequired) return false;
  return !passing(e) && e.statusCode && *e.statusCode >= 400 && *e.statusCode < 500;
}
}  // namespace

struct AnswerQueue::State {
  struct Entry {
    int64_t questionId;
    int64_t optionId;
    uint64_t serial;
    uint64_t ticket;
  };
  // The newest choice of a question and what became of it.
  struct Latest {
    int64_t optionId = 0;
    uint64_t serial = 0;
    uint64_t ticket = 0;
    bool queued = false;
    bool acknowledged = false;
    std::exception_ptr failure;
    bool reported = false;  // settled() has failed with it once
  };

  Send send;
  RetryPolicy policy;
  Outcomes outcomes;
  std::deque<Entry> queue;
  std::map<int64_t, Latest> latest;
  uint64_t serial = 0;
  bool pumping = false;
  bool closed = false;
  std::vector<TaskSource<void>> drained;

  void releaseWaiters() {
    auto waiters = std::move(drained);
    drained.clear();
    for (auto& w : waiters) w.setValue();
  }
  // The queue has gone: whoever waits for it is cancelled, never resumed.
  void cancelWaiters() {
    auto waiters = std::move(drained);
    drained.clear();
    for (auto& w : waiters) w.setError(std::make_exception_ptr(TaskCancelled()));
  }
};

AnswerQueue::AnswerQueue(Send send, RetryPolicy policy, Outcomes outcomes) : st_(std::make_shared<State>()) {
  st_->send = std::move(send);
  st_->policy = policy;
  st_->outcomes = std::move(outcomes);
}

AnswerQueue::~AnswerQueue() {
  st_->closed = true;
  st_->queue.clear();
  st_->cancelWaiters();
}

size_t AnswerQueue::waiting() const { return st_->queue.size(); }

void AnswerQueue::enqueue(State& st, int64_t questionId, int64_t optionId, uint64_t ticket) {
  uint64_t serial = ++st.serial;
  st.queue.push_back({questionId, optionId, serial, ticket});
  st.latest[questionId] = State::Latest{optionId, serial, ticket, true, false, nullptr};
}

void AnswerQueue::add(int64_t questionId, int64_t optionId, uint64_t ticket) {
  enqueue(*st_, questionId, optionId, ticket);
  if (!st_->pumping) detach(pump(st_));
}

Task<void> AnswerQueue::pump(std::shared_ptr<State> st) {
  st->pumping = true;
  while (!st->closed && !st->queue.empty()) {
    const State::Entry entry = st->queue.front();
    std::exception_ptr failure;
    bool refused = false;
    for (int attempt = 1;; ++attempt) {
      bool again = false;
      try {
        co_await st->send(entry.questionId, entry.optionId);
        failure = nullptr;
      } catch (const ApiException& e) {
        failure = std::current_exception();
        refused = refusedForGood(e);
        again = passing(e) && attempt < st->policy.attempts;
      } catch (...) {
        failure = std::current_exception();
      }
      if (!failure && st->outcomes.delivered) st->outcomes.delivered(entry.ticket);
      if (st->closed) co_return;
      if (!again) break;
      co_await delay(st->policy.firstPauseMs << (attempt - 1));
      if (st->closed) co_return;
    }
    st->queue.pop_front();
    auto& latest = st->latest[entry.questionId];
    const bool isLatest = latest.serial == entry.serial;
    if (isLatest) {
      latest.queued = false;
      latest.acknowledged = !failure;
      // A refusal for good is final: nothing to send again or to wait for.
      latest.failure = refused ? nullptr : failure;
    }
    if (refused && st->outcomes.refused) st->outcomes.refused(entry.questionId, entry.ticket, isLatest);
    if (st->closed) co_return;
  }
  st->pumping = false;
  st->releaseWaiters();
}

Task<void> AnswerQueue::settled() {
  // Choices that gave up, and whose failure the user has already been told
  // of, get another round now.
  for (auto& [questionId, latest] : st_->latest)
    if (!latest.acknowledged && !latest.queued && latest.reported)
      enqueue(*st_, questionId, latest.optionId, latest.ticket);
  if (!st_->pumping && !st_->queue.empty()) detach(pump(st_));
  return waitSettled(st_);
}

Task<void> AnswerQueue::waitSettled(std::shared_ptr<State> st) {
  while (st->pumping && !st->closed) {
    TaskSource<void> drained;
    st->drained.push_back(drained);
    co_await drained.task();
  }
  std::exception_ptr failure;
  for (auto& [questionId, latest] : st->latest)
    if (!latest.acknowledged && latest.failure) {
      latest.reported = true;
      if (!failure) failure = latest.failure;
    }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace vm
