/*
 * Turns each libsoup request into a Request, lets respond() choose and run the router's handler,
 * and writes the returned Response back onto the libsoup message. onRequest is the single handler
 * for every path: it reads the message, calls respond, writes the answer, logs method, path and
 * status to stderr, then runs the afterEach hook. respond does the routing, the 404 and 405
 * answers, JSON body parsing and the turning of handler exceptions into 500, with no HTTP
 * involved. The server keeps only a reference to the router, so the router must outlive it.
 */
#include "server.h"

#include <libsoup/soup.h>

#include <cstdio>
#include <exception>

namespace devserver {

namespace {

constexpr const char* kNotFound = "Topilmadi.";
constexpr const char* kInvalid = "Ma'lumotlar noto'g'ri.";

Request readRequest(SoupServerMessage* msg) {
  Request r;
  r.method = soup_server_message_get_method(msg);
  GUri* uri = soup_server_message_get_uri(msg);
  // Percent-decoded path; when decoding gives null, the still-escaped path is used instead.
  gchar* path = g_uri_unescape_string(g_uri_get_path(uri), nullptr);
  r.path = path ? path : g_uri_get_path(uri);
  g_free(path);
  if (const char* q = g_uri_get_query(uri)) {
    // Form-style parsing turns '+' into a space and decodes escapes; a malformed query gives null
    // and no parameters, and a repeated key keeps only one value.
    if (GHashTable* params = g_uri_parse_params(q, -1, "&", G_URI_PARAMS_WWW_FORM, nullptr)) {
      GHashTableIter it;
      gpointer k, v;
      g_hash_table_iter_init(&it, params);
      while (g_hash_table_iter_next(&it, &k, &v))
        r.query[static_cast<const char*>(k)] = static_cast<const char*>(v);
      g_hash_table_unref(params);
    }
  }
  if (gchar* origin = g_uri_join(G_URI_FLAGS_NONE, g_uri_get_scheme(uri), nullptr, g_uri_get_host(uri),
                                 g_uri_get_port(uri), "", nullptr, nullptr)) {
    r.origin = origin;
    g_free(origin);
  }
  SoupMessageHeaders* headers = soup_server_message_get_request_headers(msg);
  if (const char* ct = soup_message_headers_get_content_type(headers, nullptr)) r.contentType = ct;
  if (const char* auth = soup_message_headers_get_one(headers, "Authorization")) {
    std::string a(auth);
    // Only a case-sensitive "Bearer " prefix with at least one character after it sets the token:
    // "Bearer abc" gives "abc", while a bare "Bearer " leaves bearer unset.
    if (a.rfind("Bearer ", 0) == 0 && a.size() > 7) r.bearer = a.substr(7);
  }
  // An empty body flattens to zero bytes, and rawBody then stays empty.
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  gsize n = 0;
  auto* p = static_cast<const uint8_t*>(g_bytes_get_data(body, &n));
  if (n) r.rawBody.assign(p, p + n);
  g_bytes_unref(body);
  return r;
}

// Headers use replace, so a name listed twice keeps its last value. Raw bytes win over the JSON
// body; a 204 or a null body sets no body at all. The status is set last.
void writeResponse(SoupServerMessage* msg, const Response& res) {
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  for (const auto& [k, v] : res.headers) soup_message_headers_replace(headers, k.c_str(), v.c_str());
  if (res.bytes) {
    soup_server_message_set_response(msg, res.contentType.c_str(), SOUP_MEMORY_COPY,
                                     reinterpret_cast<const char*>(res.bytes->data()), res.bytes->size());
  } else if (res.status != 204 && !res.body.is_null()) {
    std::string text = res.body.dump();
    soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_COPY, text.data(), text.size());
  }
  soup_server_message_set_status(msg, guint(res.status), nullptr);
}

void onRequest(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer data) {
  auto* self = static_cast<HttpServer*>(data);
  Request req = readRequest(msg);
  Response res = self->respond(req);
  writeResponse(msg, res);
  std::fprintf(stderr, "%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
  // Runs after the answer is set on the message, once per request, whatever its status.
  self->afterEach();
}

}  // namespace

// A null path registers onRequest for every path, with this object as its data; the destructor
// disconnects the server before releasing it.
HttpServer::HttpServer(const Router& router)
    : router_(router), server_(soup_server_new("server-header", "velmora-devserver", nullptr)) {
  soup_server_add_handler(server_, nullptr, onRequest, this, nullptr);
}

HttpServer::~HttpServer() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

bool HttpServer::listen(uint16_t port, std::string& error) {
  // Loopback only: the demo data is for this machine.
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  // Port 0 lets the system pick any free port; the real port is read back below.
  GSocketAddress* addr = g_inet_socket_address_new(loopback, port);
  g_object_unref(loopback);
  GError* err = nullptr;
  bool ok = soup_server_listen(server_, addr, SoupServerListenOptions(0), &err);
  g_object_unref(addr);
  if (!ok) {
    error = err ? err->message : "cannot listen";
    g_clear_error(&err);
    return false;
  }
  // After a successful listen, the first listening URI holds the port actually bound.
  GSList* uris = soup_server_get_uris(server_);
  port_ = uint16_t(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  return true;
}

// Fills req.params and req.body as side effects before calling the handler.
Response HttpServer::respond(Request& req) const {
  Router::Match m = router_.match(req.method, req.path);
  if (!m.handler) {
    // No handler and no allowed methods means the path is unknown; a known path with the wrong
    // method gives 405 instead.
    if (m.allowed.empty()) return Response::error(404, kNotFound);
    Response r = Response::error(405, "Bu so'rov usuli qo'llab-quvvatlanmaydi.");
    std::string allow;
    // Allowed methods joined with ", ", for example {"GET", "POST"} becomes "GET, POST".
    for (const auto& a : m.allowed) allow += (allow.empty() ? "" : ", ") + a;
    r.headers.emplace_back("Allow", allow);
    return r;
  }
  req.params = std::move(m.params);
  // Uploads come as multipart forms and stay raw; anything else is JSON.
  bool jsonBody = req.contentType.empty() || req.contentType == "application/json";
  if (!req.rawBody.empty() && jsonBody) {
    // Parsing without exceptions gives a discarded value on bad JSON, which is answered with 422
    // and a null body; an empty raw body leaves body as it was.
    req.body = Json::parse(req.rawBody.begin(), req.rawBody.end(), nullptr, false);
    if (req.body.is_discarded()) {
      req.body = nullptr;
      return Response::error(422, kInvalid);
    }
  }
  // Only exceptions derived from std::exception become a 500; anything else propagates.
  try {
    return (*m.handler)(req);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "handler failed: %s\n", e.what());
    return Response::error(500, "Xatolik yuz berdi.");
  }
}

}  // namespace devserver
