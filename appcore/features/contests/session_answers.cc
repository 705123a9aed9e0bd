#include "features/contests/session_answers.h"

#include <algorithm>

namespace vm {

namespace {
bool offeredIn(const std::vector<Question>& questions, const AnswerJournal::Entry& e) {
  return std::any_of(questions.begin(), questions.end(), [&](const Question& q) {
    return q.id == e.questionId && std::any_of(q.options.begin(), q.options.end(),
                                               [&](const QuestionOption& o) { return o.id == e.optionId; });
  });
}

Task<void> settledQuietly(Task<void> settled) {
  try {
    co_await settled;
  } catch (...) {
    // Given up for now: the finish sends it again and tells.
  }
}
}  // namespace

SessionAnswers::SessionAnswers(Send send, std::shared_ptr<AnswerJournal> journal, RetryPolicy retry, Refused refused)
    : journal_(std::move(journal)),
      queue_(std::move(send), retry,
             AnswerQueue::Outcomes{
                 // The journal is plain storage shared with the queue: it may
                 // still hear of an answer that was in flight when the test went.
                 [journal = journal_](uint64_t ticket) { journal->remove(ticket); },
                 [journal = journal_, refused = std::move(refused)](int64_t questionId, uint64_t ticket, bool latest) {
                   journal->remove(ticket);
                   if (latest && refused) refused(questionId);
                 }}) {}

Task<void> SessionAnswers::catchUp(const std::vector<Question>& questions) {
  const auto left = journal_->entries();
  if (left.empty()) return readyTask();
  for (const auto& e : left)
    if (!offeredIn(questions, e)) {
      journal_->clear();
      return readyTask();
    }
  for (const auto& e : left) queue_.add(e.questionId, e.optionId, e.serial);
  return settledQuietly(queue_.settled());
}

void SessionAnswers::choose(int64_t questionId, int64_t optionId) {
  queue_.add(questionId, optionId, journal_->add(questionId, optionId));
}

}  // namespace vm
