/*
 * Reads a session's questions for the runner: SessionQuestions reads the session and each
 * question, and each question reads its options. Questions and options both need an integer id and
 * take their text from "text", else "title".
 */
#include "data/models/session_questions.h"

#include "data/models/reading.h"

namespace vm {

namespace {
// "text", else "title", else "".
std::string textOrTitle(const Json& obj) {
  // A null "text" also falls through to "title", since read::text treats null as absent.
  if (auto text = read::text(obj, "text")) return *text;
  return read::text(obj, "title", "");
}

// Only the exact lowercase text "oral" counts; a value of any other type is not an error here.
bool saysOral(const Json& obj, const char* key) {
  const Json* v = read::field(obj, key);
  return v && v->is_string() && v->get_ref<const std::string&>() == "oral";
}
}  // namespace

QuestionOption QuestionOption::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "option");
  QuestionOption o;
  o.id = read::requiredInteger(root, "id");
  o.text = textOrTitle(root);
  return o;
}

Question Question::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "question");
  Question q;
  q.id = read::requiredInteger(root, "id");
  q.text = textOrTitle(root);
  // Either key can mark a question as oral; every other question is single choice.
  q.kind = saysOral(root, "type") || saysOral(root, "kind") ? QuestionKind::oral : QuestionKind::single;
  q.options = _list(root, "options", QuestionOption::fromJson);
  q.indicator = read::text(root, "indicator");
  return q;
}

SessionQuestions SessionQuestions::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "session questions");
  SessionQuestions s;
  const Json* session = read::object(root, "session");
  // A missing session yields id 0 with default fields, including 60 seconds per question.
  s.session = TestSession::fromJson(session ? *session : Json{{"id", 0}});
  s.questions = _list(root, "questions", Question::fromJson);
  return s;
}

}  // namespace vm
