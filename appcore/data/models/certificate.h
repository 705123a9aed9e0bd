#pragma once
// A certificate the service issued for a passed test.

#include <cstdint>
#include <optional>
#include <string>

#include "data/api/json.h"
#include "data/models/grade.h"

namespace vm {

struct Certificate {
  int64_t id = 0;
  std::string certificateNumber;
  std::string issuedAt;  // as the service wrote it
  std::optional<std::string> userName;
  std::optional<std::string> position;
  std::optional<std::string> organization;
  std::optional<Grade> grade;
  std::optional<std::string> gradeLabel;
  std::optional<double> totalScore;
  std::optional<double> percentage;
  std::optional<std::string> contestTitle;
  std::optional<std::string> verifyUrl;
  std::optional<std::string> qr;

  static Certificate fromJson(const Json& json);
};

}  // namespace vm
