#pragma once
// The answers of one test session on their way to the service. Each choice is
// written to the session's journal before it is sent, and leaves the journal
// once the service has it (or has refused it for good), so a crash or a closed
// window loses nothing: the next opening of the session sends what is left.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "async/task.h"
#include "data/api/answer_journal.h"
#include "data/models/session_questions.h"
#include "features/contests/answer_queue.h"

namespace vm {

class SessionAnswers {
 public:
  using Send = AnswerQueue::Send;
  // Told of a question whose latest answer the service refused for good.
  using Refused = std::function<void(int64_t questionId)>;

  SessionAnswers(Send send, std::shared_ptr<AnswerJournal> journal, RetryPolicy retry, Refused refused);
  SessionAnswers(const SessionAnswers&) = delete;
  SessionAnswers& operator=(const SessionAnswers&) = delete;

  // Sends again, in order, what an earlier run left in the journal, and
  // completes once each has been delivered, refused or given up on (those go
  // again with the finish). A journal naming questions or options this
  // session does not have is someone else's and is dropped. Never fails.
  Task<void> catchUp(const std::vector<Question>& questions);

  // Keeps the choice in the journal, then sends it.
  void choose(int64_t questionId, int64_t optionId);
  // As AnswerQueue::settled.
  Task<void> settled() { return queue_.settled(); }
  // The session is over (finished, or the service says so): nothing is kept.
  void over() { journal_->clear(); }

  const AnswerJournal& journal() const { return *journal_; }

 private:
  std::shared_ptr<AnswerJournal> journal_;
  AnswerQueue queue_;
};

}  // namespace vm
