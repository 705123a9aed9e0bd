#pragma once
// Requests are matched by method and path pattern; "{name}" segments capture
// the text in their place.

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devserver {

using Json = nlohmann::ordered_json;

struct Request {
  std::string method;
  std::string path;
  std::map<std::string, std::string> params;  // from "{name}" segments
  std::map<std::string, std::string> query;
  Json body;  // null when there was no JSON body
  std::string contentType;
  std::vector<uint8_t> rawBody;  // for bodies that are not JSON (uploads)
  std::optional<std::string> bearer;
  std::string origin;  // scheme, host and port the request was sent to

  const std::string& param(const std::string& name) const { return params.at(name); }
  std::optional<std::string> queryValue(const std::string& name) const;
};

struct Response {
  int status = 200;
  Json body = Json::object();
  std::vector<std::pair<std::string, std::string>> headers;
  // A body that is not JSON (files); sent instead of `body` when set.
  std::optional<std::vector<uint8_t>> bytes;
  std::string contentType;

  static Response json(Json body, int status = 200);
  static Response file(std::vector<uint8_t> bytes, std::string contentType);
  // The service's error shape: {"message": ...}.
  static Response error(int status, const std::string& message);
  static Response noContent();
};

using Handler = std::function<Response(const Request&)>;

class Router {
 public:
  void add(const std::string& method, const std::string& pattern, Handler handler);
  void get(const std::string& pattern, Handler h) { add("GET", pattern, std::move(h)); }
  void post(const std::string& pattern, Handler h) { add("POST", pattern, std::move(h)); }
  void put(const std::string& pattern, Handler h) { add("PUT", pattern, std::move(h)); }
  void patch(const std::string& pattern, Handler h) { add("PATCH", pattern, std::move(h)); }
  void del(const std::string& pattern, Handler h) { add("DELETE", pattern, std::move(h)); }

  struct Match {
    const Handler* handler = nullptr;  // null: nothing for this method and path
    std::vector<std::string> allowed;  // methods the path has, when the method does not fit
    std::map<std::string, std::string> params;
  };
  Match match(const std::string& method, const std::string& path) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    Handler handler;
  };
  std::vector<Route> routes_;
};

}  // namespace devserver
