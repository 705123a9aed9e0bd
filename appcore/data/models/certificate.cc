/*
 * Reads one certificate: the id is required, the number and issue date fall back to empty text,
 * and every other field stays unset when missing.
 */
#include "data/models/certificate.h"

#include "data/models/reading.h"

namespace vm {

Certificate Certificate::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "certificate");
  Certificate c;
  c.id = read::requiredInteger(root, "id");
  c.certificateNumber = read::text(root, "certificate_number", "");
  c.issuedAt = read::text(root, "issued_at", "");
  c.userName = read::text(root, "user_name");
  c.position = read::text(root, "position");
  c.organization = read::text(root, "organization");
  // A grade is set only for the exact letters that gradeFrom knows, so "a+" in lower case leaves
  // it unset.
  c.grade = gradeFrom(read::text(root, "grade"));
  c.gradeLabel = read::text(root, "grade_label");
  // The score and the percentage are read through _toDouble and stay unset when absent.
  c.totalScore = _toDouble(root, "total_score");
  c.percentage = _toDouble(root, "percentage");
  c.contestTitle = read::text(root, "contest_title");
  c.verifyUrl = read::text(root, "verify_url");
  c.qr = read::text(root, "qr");
  return c;
}

}  // namespace vm
