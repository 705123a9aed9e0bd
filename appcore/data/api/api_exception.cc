/*
 * Turns a request failure into a readable exception that carries the kind's name, an optional HTTP
 * status, a message for the user and per-field errors. The constructor formats toString() once
 * into text_, so what() hands out a pointer that stays valid for as long as the exception lives.
 */
#include "data/api/api_exception.h"

namespace vm {

std::string toString(ApiErrorKind kind) {
  const char* name = "unknown";
  switch (kind) {
    case ApiErrorKind::network: name = "network"; break;
    case ApiErrorKind::unauthorized: name = "unauthorized"; break;
    case ApiErrorKind::forbidden: name = "forbidden"; break;
    case ApiErrorKind::notFound: name = "notFound"; break;
    case ApiErrorKind::conflict: name = "conflict"; break;
    case ApiErrorKind::validation: name = "validation"; break;
    case ApiErrorKind::passwordChangeRequired: name = "passwordChangeRequired"; break;
    case ApiErrorKind::tooManyRequests: name = "tooManyRequests"; break;
    case ApiErrorKind::serviceUnavailable: name = "serviceUnavailable"; break;
    case ApiErrorKind::unknown: name = "unknown"; break;
  }
  return std::string("ApiErrorKind.") + name;
}

ApiException::ApiException(ApiErrorKind k, std::string msg, std::optional<int> status, FieldErrors errs)
    : kind(k), message(std::move(msg)), statusCode(status), errors(std::move(errs)) {
  text_ = toString();
}

std::string ApiException::firstError() const {
  for (const auto& [key, list] : errors) {
    // The "general" list wins only when it has an entry; an empty one stops the search and falls
    // through, so [("email",["taken"]),("general",[])] gives "taken", and an empty front list
    // gives message.
    if (key == "general") {
      if (!list.empty()) return list.front();
      break;
    }
  }
  if (!errors.empty() && !errors.front().second.empty()) return errors.front().second.front();
  return message;
}

std::string ApiException::toString() const {
  return "ApiException(" + vm::toString(kind) + ", " +
         (statusCode ? std::to_string(*statusCode) : std::string("null")) + "): " + message;
}

const char* ApiException::what() const noexcept { return text_.c_str(); }

}  // namespace vm
