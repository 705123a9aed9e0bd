#include "support/test_server.h"

#include <gtest/gtest.h>
#include <libsoup/soup.h>

#include <algorithm>
#include <stdexcept>

namespace vm::test {

namespace {

std::string unescape(std::string s) {
  std::replace(s.begin(), s.end(), '+', ' ');
  gchar* u = g_uri_unescape_string(s.c_str(), nullptr);
  std::string out = u ? u : s;
  g_free(u);
  return out;
}

}  // namespace

std::optional<std::string> RecordedRequest::header(std::string_view name) const {
  for (const auto& [k, v] : headers)
    if (g_ascii_strncasecmp(k.c_str(), name.data(), name.size()) == 0 && k.size() == name.size()) return v;
  return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> RecordedRequest::queryParams() const {
  std::vector<std::pair<std::string, std::string>> out;
  size_t start = 0;
  while (start < query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    std::string part = query.substr(start, end - start);
    size_t eq = part.find('=');
    if (!part.empty())
      out.emplace_back(unescape(part.substr(0, eq)),
                       eq == std::string::npos ? "" : unescape(part.substr(eq + 1)));
    start = end + 1;
  }
  return out;
}

Json RecordedRequest::bodyJson() const { return Json::parse(body.begin(), body.end(), nullptr, false); }

ScriptedResponse ScriptedResponse::json(int status, const Json& body, unsigned delayMs) {
  ScriptedResponse r;
  r.status = status;
  r.body = body.dump();
  r.delayMs = delayMs;
  return r;
}

ScriptedResponse ScriptedResponse::raw(int status, std::string body, std::string contentType) {
  ScriptedResponse r;
  r.status = status;
  r.body = std::move(body);
  r.contentType = std::move(contentType);
  return r;
}

ScriptedResponse ScriptedResponse::noBody(int status) {
  ScriptedResponse r;
  r.status = status;
  r.contentType.clear();
  return r;
}

ScriptedResponse ScriptedResponse::never() {
  ScriptedResponse r;
  r.neverAnswer = true;
  return r;
}

ScriptedResponse ScriptedResponse::trickle(int status, std::vector<std::string> chunks, unsigned gapMs,
                                           std::string contentType) {
  ScriptedResponse r;
  r.status = status;
  r.chunks = std::move(chunks);
  r.chunkGapMs = gapMs;
  r.contentType = std::move(contentType);
  return r;
}

// A request whose answer is delayed, withheld or sent in pieces.
struct TestServer::Held {
  TestServer* owner;
  SoupServerMessage* msg;
  ScriptedResponse response;
  size_t nextChunk = 0;
  guint timer = 0;
  gulong disconnected = 0;
};

TestServer::TestServer() {
  server_ = soup_server_new("server-header", "velmora-test", nullptr);
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* addr = g_inet_socket_address_new(loopback, 0);
  g_object_unref(loopback);
  GError* err = nullptr;
  bool ok = soup_server_listen(server_, addr, SoupServerListenOptions(0), &err);
  g_object_unref(addr);
  if (!ok) {
    std::string msg = err ? err->message : "listen failed";
    g_clear_error(&err);
    g_object_unref(server_);
    throw std::runtime_error("test server: " + msg);
  }
  GSList* uris = soup_server_get_uris(server_);
  port_ = uint16_t(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  soup_server_add_handler(server_, nullptr, reinterpret_cast<SoupServerCallback>(&TestServer::onRequest),
                          this, nullptr);
}

TestServer::~TestServer() {
  for (Held* h : held_) {
    if (h->timer) g_source_remove(h->timer);
    g_signal_handler_disconnect(h->msg, h->disconnected);
    g_object_unref(h->msg);
    delete h;
  }
  held_.clear();
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::string TestServer::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string TestServer::baseUrl() const { return origin() + "/api/v1"; }

void TestServer::on(const std::string& method, const std::string& path, ScriptedResponse response) {
  script_[{method, path}] = {std::move(response)};
}

void TestServer::on(const std::string& method, const std::string& path,
                    std::vector<ScriptedResponse> responses) {
  if (responses.empty()) throw std::invalid_argument("no responses");
  script_[{method, path}] = std::move(responses);
}

const RecordedRequest& TestServer::last() const {
  if (requests_.empty()) {
    ADD_FAILURE() << "the test server received no request";
    static const RecordedRequest none;
    return none;
  }
  return requests_.back();
}

void TestServer::onRequest(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, void* self) {
  static_cast<TestServer*>(self)->handle(msg);
}

void TestServer::handle(SoupServerMessage* msg) {
  RecordedRequest rec;
  rec.method = soup_server_message_get_method(msg);
  GUri* uri = soup_server_message_get_uri(msg);
  rec.path = g_uri_get_path(uri);
  if (const char* q = g_uri_get_query(uri)) rec.query = q;
  soup_message_headers_foreach(
      soup_server_message_get_request_headers(msg),
      [](const char* name, const char* value, gpointer data) {
        static_cast<RecordedRequest*>(data)->headers.emplace_back(name, value);
      },
      &rec);
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  gsize n = 0;
  auto* p = static_cast<const uint8_t*>(g_bytes_get_data(body, &n));
  if (n) rec.body.assign(p, p + n);
  g_bytes_unref(body);

  ScriptedResponse r;
  auto it = script_.find({rec.method, rec.path});
  if (it == script_.end() && fallback_) {
    r = *fallback_;
  } else if (it == script_.end()) {
    r = ScriptedResponse::json(404, Json::parse(kUnscriptedBody));
  } else {
    auto& queue = it->second;
    r = queue.front();
    if (queue.size() > 1) queue.erase(queue.begin());
  }
  requests_.push_back(std::move(rec));

  if (r.chunks.empty() && !r.neverAnswer && r.delayMs == 0)
    answer(msg, r);
  else
    hold(msg, r);
}

void TestServer::hold(SoupServerMessage* msg, const ScriptedResponse& r) {
  auto* h = new Held{this, SOUP_SERVER_MESSAGE(g_object_ref(msg)), r};
  held_.push_back(h);
  h->disconnected = g_signal_connect(msg, "disconnected", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
                                       auto* held = static_cast<Held*>(data);
                                       held->owner->release(held);
                                     }),
                                     h);
  if (!r.chunks.empty()) {
    // Headers and the first piece now, the rest later. The server pauses
    // itself when it runs out of body and is unpaused as pieces arrive.
    SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
    if (r.announcedLength)
      soup_message_headers_set_content_length(headers, goffset(r.announcedLength));
    else
      soup_message_headers_set_encoding(headers, SOUP_ENCODING_CHUNKED);
    soup_message_headers_set_content_type(headers, r.contentType.c_str(), nullptr);
    soup_server_message_set_status(msg, guint(r.status), nullptr);
    SoupMessageBody* body = soup_server_message_get_response_body(msg);
    soup_message_body_append(body, SOUP_MEMORY_COPY, r.chunks[0].data(), r.chunks[0].size());
    h->nextChunk = 1;
    if (r.chunks.size() == 1) {
      soup_message_body_complete(body);
      release(h);
    } else {
      h->timer = g_timeout_add(r.chunkGapMs, GSourceFunc(&TestServer::onTimer), h);
    }
    return;
  }
  if (!r.neverAnswer) h->timer = g_timeout_add(r.delayMs, GSourceFunc(&TestServer::onTimer), h);
  soup_server_message_pause(msg);
}

int TestServer::onTimer(void* data) {
  auto* h = static_cast<Held*>(data);
  h->timer = 0;
  SoupServerMessage* m = SOUP_SERVER_MESSAGE(g_object_ref(h->msg));
  const ScriptedResponse& r = h->response;
  if (r.chunks.empty()) {
    answer(m, r);
    h->owner->release(h);
  } else {
    SoupMessageBody* body = soup_server_message_get_response_body(m);
    const std::string& piece = r.chunks[h->nextChunk++];
    soup_message_body_append(body, SOUP_MEMORY_COPY, piece.data(), piece.size());
    if (h->nextChunk == r.chunks.size()) {
      soup_message_body_complete(body);
      h->owner->release(h);
    } else {
      h->timer = g_timeout_add(r.chunkGapMs, GSourceFunc(&TestServer::onTimer), h);
    }
  }
  soup_server_message_unpause(m);
  g_object_unref(m);
  return G_SOURCE_REMOVE;
}

void TestServer::answer(SoupServerMessage* msg, const ScriptedResponse& r) {
  if (!r.body.empty() || !r.contentType.empty())
    soup_server_message_set_response(msg, r.contentType.empty() ? nullptr : r.contentType.c_str(),
                                     SOUP_MEMORY_COPY, r.body.data(), r.body.size());
  soup_server_message_set_status(msg, guint(r.status), nullptr);
}

void TestServer::release(Held* h) {
  if (h->timer) g_source_remove(h->timer);
  g_signal_handler_disconnect(h->msg, h->disconnected);
  g_object_unref(h->msg);
  held_.erase(std::remove(held_.begin(), held_.end(), h), held_.end());
  delete h;
}

}  // namespace vm::test
