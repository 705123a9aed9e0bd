/*
 * Reads a finished session's detailed result. ResultDetail reads the session summary, the lists of
 * indicator scores and oral answers, the benchmark and the objection's status. Indicator scores
 * use the strict readers, while an oral answer's score and maximum use the lenient conversions, so
 * numeric text is accepted there.
 */
#include "data/models/result_detail.h"

#include "data/models/reading.h"

namespace vm {

IndicatorScore IndicatorScore::fromJson(const Json& json) {
  IndicatorScore s;
  s.indicator = read::text(json, "indicator", "");
  s.score = read::real(json, "score");
  s.maxScore = read::integer(json, "max_score");
  // A missing percentage counts as 0.
  s.percentage = read::real(json, "percentage").value_or(0);
  return s;
}

OralAnswer OralAnswer::fromJson(const Json& json) {
  OralAnswer a;
  a.id = read::integer(json, "id");
  a.questionText = read::text(json, "question_text", "");
  a.indicator = read::text(json, "indicator");
  // A score sent as text such as "7.5" still reads as 7.5; anything unreadable leaves the score
  // empty.
  a.score = _toDouble(json, "score");
  a.maxScore = _toInt(json, "max_score");
  a.status = read::text(json, "status");
  a.contentFeedback = read::text(json, "content_feedback");
  return a;
}

Benchmark Benchmark::fromJson(const Json* json) {
  Benchmark b;
  // A missing or null benchmark gives zero participants and no percentile or average.
  if (!json) return b;
  const Json& root = read::asObject(*json, "benchmark");
  b.participants = read::integer(root, "participants").value_or(0);
  b.percentile = read::integer(root, "percentile");
  b.average = read::real(root, "average");
  return b;
}

ResultDetail ResultDetail::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "result");
  ResultDetail d;
  const Json* session = read::object(root, "session");
  // Without a session object, the summary is read from an object holding only id 0, so it comes
  // out with id 0 and every other field empty or zero.
  d.session = SessionSummary::fromJson(session ? *session : Json{{"id", 0}});
  // Only object elements become entries; a value that is not an array gives an empty list.
  d.indicatorScores = _list(root, "indicatorScores", IndicatorScore::fromJson);
  d.oralAnswers = _list(root, "oralAnswers", OralAnswer::fromJson);
  d.benchmark = Benchmark::fromJson(read::object(root, "benchmark"));
  // An objection that is not an object leaves objectionStatus empty.
  if (const Json* objection = _object(root, "objection")) d.objectionStatus = read::text(*objection, "status");
  return d;
}

}  // namespace vm
