/*
 * Matches a request's method and path against registered patterns, and builds the replies.
 * Router::add stores each pattern already split into segments, and match splits the path the same
 * way. match walks the routes in registration order, so the first fitting route wins. It also
 * collects the methods of routes whose pattern fits but whose method differs. The Response
 * factories set only the fields their kind of reply needs.
 */
#include "router.h"

namespace devserver {

namespace {

// Empty segments are dropped, so "/a//b/" and "a/b" both give [a, b], and an empty path gives no
// segments.
std::vector<std::string> split(const std::string& path) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (end > start) out.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// A name is needed between the braces, so "{}" is matched as literal text.
bool isCapture(const std::string& seg) { return seg.size() > 2 && seg.front() == '{' && seg.back() == '}'; }

bool fits(const std::vector<std::string>& pattern, const std::vector<std::string>& path,
          std::map<std::string, std::string>& params) {
  if (pattern.size() != path.size()) return false;
  std::map<std::string, std::string> found;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (isCapture(pattern[i]))
      found[pattern[i].substr(1, pattern[i].size() - 2)] = path[i];
    else if (pattern[i] != path[i])
      return false;
  }
  // params is written only when the whole pattern fits, so candidates that fail leave it
  // untouched.
  params = std::move(found);
  return true;
}

}  // namespace

std::optional<std::string> Request::queryValue(const std::string& name) const {
  auto it = query.find(name);
  if (it == query.end()) return std::nullopt;
  return it->second;
}

Response Response::json(Json body, int status) {
  Response r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

Response Response::error(int status, const std::string& message) {
  return json(Json{{"message", message}}, status);
}

Response Response::file(std::vector<uint8_t> bytes, std::string contentType) {
  Response r;
  r.bytes = std::move(bytes);
  r.contentType = std::move(contentType);
  return r;
}

Response Response::noContent() {
  Response r;
  r.status = 204;
  r.body = nullptr;
  return r;
}

void Router::add(const std::string& method, const std::string& pattern, Handler handler) {
  routes_.push_back({method, split(pattern), std::move(handler)});
}

Router::Match Router::match(const std::string& method, const std::string& path) const {
  Match m;
  auto segments = split(path);
  for (const auto& r : routes_) {
    std::map<std::string, std::string> params;
    if (!fits(r.segments, segments, params)) continue;
    if (r.method == method) {
      m.handler = &r.handler;
      m.params = std::move(params);
      // Methods gathered from earlier fitting routes are discarded once a route answers.
      m.allowed.clear();
      return m;
    }
    m.allowed.push_back(r.method);
  }
  return m;
}

}  // namespace devserver
