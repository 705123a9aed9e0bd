#pragma once
// The questions of a test session, as the runner shows them.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"
#include "data/models/test_session.h"

namespace vm {

// `single`: choose one option; `oral`: answered on video.
enum class QuestionKind { single, oral };

struct QuestionOption {
  int64_t id = 0;
  std::string text;

  static QuestionOption fromJson(const Json& json);
};

struct Question {
  int64_t id = 0;
  std::string text;
  QuestionKind kind = QuestionKind::single;
  std::vector<QuestionOption> options;
  std::optional<std::string> indicator;  // the competence the question measures

  static Question fromJson(const Json& json);
};

struct SessionQuestions {
  TestSession session;
  std::vector<Question> questions;

  static SessionQuestions fromJson(const Json& json);
};

}  // namespace vm
