/*
 * Reads one finished session for result lists: only id is required and strictly typed, and the
 * numeric figures go through the lenient conversions, so numeric text is accepted.
 */
#include "data/models/session_summary.h"

#include "data/models/reading.h"

namespace vm {

SessionSummary SessionSummary::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "session");
  SessionSummary s;
  s.id = read::requiredInteger(root, "id");
  s.finishedAt = read::text(root, "finished_at");
  s.percentage = _toDouble(root, "percentage");
  s.grade = gradeFrom(read::text(root, "grade"));
  s.gradeLabel = read::text(root, "grade_label");
  s.answersCount = _toInt(root, "answers_count");
  s.correctAnswersCount = _toInt(root, "correct_answers_count");
  s.interviewScore = _toDouble(root, "interview_score");
  // Absent or unreadable violations count as zero.
  s.cameraViolations = _toInt(root, "camera_violations").value_or(0);
  return s;
}

}  // namespace vm
