// What the client makes of an answer once it has arrived: no network here, so
// the same rules can be checked on any bytes.

#include "data/api/api_client.h"
#include "data/models/reading.h"

namespace vm {

namespace {

// JSON nested deeper than this is refused before parsing: copying, comparing
// and printing a JSON value recurse once per level.
constexpr size_t kMaxJsonDepth = 256;

bool depthWithin(const std::vector<uint8_t>& bytes, size_t limit) {
  size_t depth = 0;
  bool inString = false, escaped = false;
  for (uint8_t c : bytes) {
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return false;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return true;
}

// A body that is not JSON stays text, and so does JSON nested too deeply;
// `tooDeep` tells the latter apart.
Json decodeBody(const std::vector<uint8_t>& bytes, bool* tooDeep) {
  *tooDeep = false;
  if (bytes.empty()) return Json();
  if (!depthWithin(bytes, kMaxJsonDepth)) {
    // Checking that it is JSON at all builds nothing, so it is safe at any depth.
    *tooDeep = Json::accept(bytes.begin(), bytes.end());
    return Json(std::string(bytes.begin(), bytes.end()));
  }
  Json j = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (j.is_discarded()) return Json(std::string(bytes.begin(), bytes.end()));
  return j;
}

bool isSuccess(int status) { return status >= 200 && status <= 299; }

}  // namespace

ApiException ApiClient::networkError() {
  return ApiException(ApiErrorKind::network, "Internet aloqasi yo'q yoki server javob bermadi.");
}

std::string ApiClient::_defaultMessage(int status) {
  switch (status) {
    case 401: return "Avtorizatsiya talab qilinadi.";
    case 403: return "Ruxsat yo'q.";
    case 404: return "Topilmadi.";
    case 409: return "Takroriy amal.";
    case 422: return "Ma'lumotlar noto'g'ri.";
    case 429: return "So'rovlar juda ko'p. Birozdan so'ng urining.";
    case 503: return "Xizmat vaqtincha ishlamayapti.";
    default: return "Xatolik yuz berdi.";
  }
}

Json ApiClient::_wrap(const Json& body) {
  if (body.is_object()) return body;
  if (body.is_array()) return Json{{"data", body}};
  return Json::object();
}

ApiException ApiClient::_fromResponse(int status, const Json& body) {
  std::string message = _defaultMessage(status);
  FieldErrors errors;
  if (body.is_object()) {
    auto m = body.find("message");
    if (m != body.end() && m->is_string()) message = m->get<std::string>();
    auto e = body.find("errors");
    if (e != body.end() && e->is_object()) {
      for (const auto& [key, value] : e->items()) {
        if (!value.is_array()) continue;
        std::vector<std::string> texts;
        texts.reserve(value.size());
        for (const auto& item : value) texts.push_back(textForm(item));
        errors.emplace_back(key, std::move(texts));
      }
    }
  }
  ApiErrorKind kind = ApiErrorKind::unknown;
  switch (status) {
    case 401: kind = ApiErrorKind::unauthorized; break;
    case 403: kind = ApiErrorKind::forbidden; break;
    case 404: kind = ApiErrorKind::notFound; break;
    case 409: kind = ApiErrorKind::conflict; break;
    case 422: kind = ApiErrorKind::validation; break;
    case 423: kind = ApiErrorKind::passwordChangeRequired; break;
    case 429: kind = ApiErrorKind::tooManyRequests; break;
    case 503: kind = ApiErrorKind::serviceUnavailable; break;
    default: break;
  }
  return ApiException(kind, std::move(message), status, std::move(errors));
}

Json ApiClient::_jsonAnswer(int status, const std::vector<uint8_t>& body) {
  bool tooDeep = false;
  Json parsed = decodeBody(body, &tooDeep);
  if (!isSuccess(status)) throw _fromResponse(status, parsed);
  if (tooDeep) throw ReadError("the answer is nested too deeply");
  return _wrap(parsed);
}

void ApiClient::_checkRawAnswer(int status, const std::vector<uint8_t>& body) {
  if (isSuccess(status)) return;
  bool tooDeep = false;
  throw _fromResponse(status, decodeBody(body, &tooDeep));
}

}  // namespace vm
