#pragma once

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vm {

enum class ApiErrorKind {
  network,
  unauthorized,
  forbidden,
  notFound,
  conflict,
  validation,
  passwordChangeRequired,
  tooManyRequests,
  serviceUnavailable,
  unknown,
};

// "ApiErrorKind.<name>"
std::string toString(ApiErrorKind kind);

// Field errors in the order the service sent their keys.
using FieldErrors = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Every failure of a request. `message` is for the user.
class ApiException : public std::exception {
 public:
  ApiException(ApiErrorKind kind, std::string message, std::optional<int> statusCode = std::nullopt,
               FieldErrors errors = {});

  ApiErrorKind kind;
  std::string message;
  std::optional<int> statusCode;
  FieldErrors errors;

  // What a screen shows: the first "general" error, else the first entry's
  // first error, else the message.
  std::string firstError() const;
  // "ApiException(ApiErrorKind.x, 404): message"
  std::string toString() const;
  const char* what() const noexcept override;

 private:
  std::string text_;
};

}  // namespace vm
