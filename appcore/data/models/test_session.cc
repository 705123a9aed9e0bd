/*
 * Reads a test session, where only the integer id is required.
 */
#include "data/models/test_session.h"

#include "data/models/reading.h"

namespace vm {

TestSession TestSession::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "session");
  TestSession s;
  s.id = read::requiredInteger(root, "id");
  s.contestId = read::integer(root, "contest_id");
  s.status = read::text(root, "status");
  s.startedAt = read::text(root, "started_at");
  s.expiresAt = read::text(root, "expires_at");
  // A missing or null time per question falls back to 60 seconds, matching the member's default.
  s.secondsPerQuestion = read::integer(root, "seconds_per_question").value_or(60);
  return s;
}

}  // namespace vm
