/*
 * Reads one contest card from JSON. The id is required, and the title, status and label fall back
 * to empty text. The application status may come from either a nested object or a flat key.
 */
#include "data/models/contest.h"

#include "data/models/reading.h"

namespace vm {

Contest Contest::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "contest");
  Contest c;
  c.id = read::requiredInteger(root, "id");
  c.title = read::text(root, "title", "");
  c.description = read::text(root, "description");
  c.status = read::text(root, "status", "");
  c.statusLabel = read::text(root, "status_label", "");
  c.startAt = read::text(root, "start_at");
  c.endAt = read::text(root, "end_at");
  // An application object wins over the flat key, even when it carries no status.
  if (const Json* application = _object(root, "application"))
    c.applicationStatus = read::text(*application, "status");
  else
    c.applicationStatus = read::text(root, "application_status");
  // Counts and ids are read through _toInt and stay unset when missing; the two flags are read
  // through _toBool.
  c.questionCount = _toInt(root, "question_count");
  c.acceptsApplications = _toBool(root, "accepts_applications");
  c.isRunning = _toBool(root, "is_running");
  c.completedSessionId = _toInt(root, "completed_session_id");
  return c;
}

}  // namespace vm
