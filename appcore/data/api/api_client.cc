#include "data/api/api_client.h"

#include <optional>

#include <libsoup/soup.h>

#include <cstring>
#include <memory>

#include "data/api/token_store.h"

namespace vm {

namespace {

bool isLoopbackHost(const char* host) {
  if (!host) return false;
  std::string h(host);
  if (h == "localhost" || h == "::1" || h == "[::1]") return true;
  GInetAddress* addr = g_inet_address_new_from_string(host);
  if (!addr) return false;
  bool loop = g_inet_address_get_is_loopback(addr);
  g_object_unref(addr);
  return loop;
}

std::string encodeQuery(const Query& q) {
  std::string out;
  for (const auto& [k, v] : q) {
    if (!out.empty()) out += '&';
    gchar* ek = g_uri_escape_string(k.c_str(), nullptr, TRUE);
    gchar* ev = g_uri_escape_string(v.c_str(), nullptr, TRUE);
    out += ek;
    out += '=';
    out += ev;
    g_free(ek);
    g_free(ev);
  }
  return out;
}

// What the client needs to know of a service address: its scheme, and
// whether it names this machine. Nothing for text that is no address.
struct Address {
  std::string scheme;
  bool loopback = false;
};

std::optional<Address> readAddress(const char* text) {
  GUri* uri = g_uri_parse(text, G_URI_FLAGS_NONE, nullptr);
  if (!uri) return std::nullopt;
  Address a{g_uri_get_scheme(uri) ? g_uri_get_scheme(uri) : "", isLoopbackHost(g_uri_get_host(uri))};
  g_uri_unref(uri);
  return a;
}

}  // namespace

std::string ApiClient::resolveBaseUrl(const char* override) {
  if (!override || !*override) return kDefaultBaseUrl;
  const auto address = readAddress(override);
  if (!address) return kDefaultBaseUrl;
  bool ok = address->scheme == "https" || (address->scheme == "http" && address->loopback);
  if (!ok) return kDefaultBaseUrl;  // plain http would carry the token in the clear
  std::string base(override);
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base;
}

ApiClient& ApiClient::instance() {
  // Never destroyed: requests may still be in flight when the process ends.
  static ApiClient* client = new ApiClient({resolveBaseUrl(g_getenv("VELMORA_API_BASE"))}, TokenStore::instance());
  return *client;
}

ApiClient::ApiClient(ApiClientOptions options, TokenStore& tokens)
    : options_(std::move(options)), tokens_(tokens) {
  // Both time limits are kept by each request itself, as two separate clocks.
  session_ = soup_session_new_with_options("timeout", 0u, "idle-timeout", 60u, "user-agent",
                                           "Velmora/1.0.0", nullptr);
  // A service on this machine is reached directly, as browsers do: no proxy
  // serves a loopback address, and asking the desktop's proxy settings costs
  // the first request a few milliseconds and three libraries.
  if (const auto address = readAddress(options_.baseUrl.c_str()); address && address->loopback)
    soup_session_set_proxy_resolver(session_, nullptr);
}

bool ApiClient::followsProxySettings() const { return soup_session_get_proxy_resolver(session_) != nullptr; }

ApiClient::~ApiClient() {
  soup_session_abort(session_);
  g_object_unref(session_);
}

// One request in flight: its message, the two clocks and the answer read so far.
struct ApiClient::Request {
  TaskSource<Answer> source;
  SoupMessage* msg = nullptr;
  GCancellable* cancellable = g_cancellable_new();
  GInputStream* stream = nullptr;
  guint connectTimer = 0;
  guint receiveTimer = 0;
  unsigned receiveMs = 0;
  size_t maxBytes = 0;
  bool unwanted = false;  // everyone waiting for the answer has gone
  Answer answer;
  std::shared_ptr<size_t> inFlight;

  ~Request() {
    stopTimer(connectTimer);
    stopTimer(receiveTimer);
    if (msg) {
      g_signal_handlers_disconnect_by_data(msg, this);
      g_object_unref(msg);
    }
    if (stream) g_object_unref(stream);
    g_object_unref(cancellable);
    --*inFlight;
  }

  static void stopTimer(guint& id) {
    if (id) g_source_remove(id);
    id = 0;
  }

  static gboolean onConnectTimeout(gpointer data) {
    auto* self = static_cast<Request*>(data);
    self->connectTimer = 0;
    g_cancellable_cancel(self->cancellable);
    return G_SOURCE_REMOVE;
  }
  static gboolean onReceiveTimeout(gpointer data) {
    auto* self = static_cast<Request*>(data);
    self->receiveTimer = 0;
    g_cancellable_cancel(self->cancellable);
    return G_SOURCE_REMOVE;
  }

  void connected() {
    stopTimer(connectTimer);
  }

  // Any sign of life from the service restarts the silence clock.
  void armReceive() {
    stopTimer(receiveTimer);
    receiveTimer = g_timeout_add(receiveMs, onReceiveTimeout, this);
  }

  void fail() {
    g_cancellable_cancel(cancellable);  // drop the connection rather than drain what is left of the answer
    source.setError(unwanted ? std::make_exception_ptr(TaskCancelled())
                             : std::make_exception_ptr(ApiClient::networkError()));
    delete this;
  }

  void succeed() {
    answer.status = int(soup_message_get_status(msg));
    source.setValue(std::move(answer));
    delete this;
  }

  static void onNetworkEvent(SoupMessage*, GSocketClientEvent event, GIOStream*, gpointer data) {
    if (event == G_SOCKET_CLIENT_COMPLETE) static_cast<Request*>(data)->connected();
  }
  static void onWroteHeaders(SoupMessage*, gpointer data) {
    static_cast<Request*>(data)->connected();  // a reused connection sends no network events
  }
  static void onWroteBody(SoupMessage*, gpointer data) { static_cast<Request*>(data)->armReceive(); }

  static void onSent(GObject* source, GAsyncResult* res, gpointer data) {
    auto* self = static_cast<Request*>(data);
    GError* err = nullptr;
    GInputStream* stream = soup_session_send_finish(SOUP_SESSION(source), res, &err);
    if (!stream) {
      g_clear_error(&err);
      self->fail();
      return;
    }
    self->connected();
    self->stream = stream;
    // An announced length over the limit is refused before any of it is read.
    SoupMessageHeaders* headers = soup_message_get_response_headers(self->msg);
    if (soup_message_headers_get_encoding(headers) == SOUP_ENCODING_CONTENT_LENGTH &&
        uint64_t(soup_message_headers_get_content_length(headers)) > self->maxBytes) {
      self->fail();
      return;
    }
    self->armReceive();
    self->readMore();
  }

  void readMore() {
    g_input_stream_read_bytes_async(stream, 64 * 1024, G_PRIORITY_DEFAULT, cancellable, onRead, this);
  }

  static void onRead(GObject* source, GAsyncResult* res, gpointer data) {
    auto* self = static_cast<Request*>(data);
    GError* err = nullptr;
    GBytes* chunk = g_input_stream_read_bytes_finish(G_INPUT_STREAM(source), res, &err);
    if (!chunk) {
      g_clear_error(&err);
      self->fail();  // the connection broke or went silent mid-answer
      return;
    }
    gsize n = 0;
    auto* p = static_cast<const uint8_t*>(g_bytes_get_data(chunk, &n));
    if (n == 0) {
      g_bytes_unref(chunk);
      self->succeed();
      return;
    }
    if (n > self->maxBytes - self->answer.body.size()) {
      g_bytes_unref(chunk);
      self->fail();  // longer than any sane answer: stop reading here
      return;
    }
    self->answer.body.insert(self->answer.body.end(), p, p + n);
    g_bytes_unref(chunk);
    self->armReceive();
    self->readMore();
  }
};

Task<ApiClient::Answer> ApiClient::send(const char* method, const std::string& path,
                                        const std::optional<Query>& query,
                                        const std::optional<Json>& body, const MultipartForm* form,
                                        size_t maxBytes) {
  std::string url = options_.baseUrl + path;
  if (query && !query->empty()) url += (url.find('?') == std::string::npos ? "?" : "&") + encodeQuery(*query);

  SoupMessage* msg = nullptr;
  if (form) {
    SoupMultipart* mp = soup_multipart_new(SOUP_FORM_MIME_TYPE_MULTIPART);
    for (const auto& [k, v] : form->fields) soup_multipart_append_form_string(mp, k.c_str(), v.c_str());
    for (const auto& f : form->files) {
      GBytes* b = g_bytes_new(f.bytes.data(), f.bytes.size());
      soup_multipart_append_form_file(mp, f.field.c_str(), f.fileName.c_str(), f.contentType.c_str(), b);
      g_bytes_unref(b);
    }
    msg = soup_message_new_from_multipart(url.c_str(), mp);
    soup_multipart_free(mp);
  } else {
    msg = soup_message_new(method, url.c_str());
  }
  if (!msg) return failedTask<Answer>(std::make_exception_ptr(networkError()));

  SoupMessageHeaders* headers = soup_message_get_request_headers(msg);
  soup_message_headers_replace(headers, "Accept", "application/json");
  if (body) {
    std::string text = body->dump();
    GBytes* b = g_bytes_new(text.data(), text.size());
    soup_message_set_request_body_from_bytes(msg, "application/json", b);
    g_bytes_unref(b);
  }
  // The token is read now, so a sign-in or sign-out counts from the next request.
  if (tokens_.hasToken())
    soup_message_headers_replace(headers, "Authorization", ("Bearer " + *tokens_.token()).c_str());

  auto* req = new Request();
  req->msg = msg;
  req->receiveMs = options_.receiveTimeoutMs;
  req->maxBytes = maxBytes;
  req->inFlight = inFlight_;
  ++*inFlight_;
  auto task = req->source.task();
  // Only a read is dropped when nobody wants its answer: a change may already
  // be on the service, and dropping it would lose what the user sent.
  if (std::strcmp(method, "GET") == 0)
    req->source.onCancel([req] {
      req->unwanted = true;
      g_cancellable_cancel(req->cancellable);
    });
  g_signal_connect(msg, "network-event", G_CALLBACK(Request::onNetworkEvent), req);
  g_signal_connect(msg, "wrote-headers", G_CALLBACK(Request::onWroteHeaders), req);
  g_signal_connect(msg, "wrote-body", G_CALLBACK(Request::onWroteBody), req);
  req->connectTimer = g_timeout_add(options_.connectTimeoutMs, Request::onConnectTimeout, req);
  soup_session_send_async(session_, msg, G_PRIORITY_DEFAULT, req->cancellable, Request::onSent, req);
  return task;
}

Task<Json> ApiClient::json(const char* method, std::string path, std::optional<Query> query,
                           std::optional<Json> body) {
  Answer a = co_await send(method, path, query, body, nullptr, options_.maxJsonBytes);
  co_return _jsonAnswer(a.status, a.body);
}

Task<Json> ApiClient::getJson(std::string path, std::optional<Query> query) {
  return json("GET", std::move(path), std::move(query), std::nullopt);
}
Task<Json> ApiClient::postJson(std::string path, std::optional<Json> body) {
  return json("POST", std::move(path), std::nullopt, std::move(body));
}
Task<Json> ApiClient::putJson(std::string path, Json body) {
  return json("PUT", std::move(path), std::nullopt, std::move(body));
}
Task<Json> ApiClient::patchJson(std::string path, Json body) {
  return json("PATCH", std::move(path), std::nullopt, std::move(body));
}
Task<Json> ApiClient::deleteJson(std::string path) {
  return json("DELETE", std::move(path), std::nullopt, std::nullopt);
}

Task<std::vector<uint8_t>> ApiClient::getBytes(std::string path) {
  Answer a = co_await send("GET", path, std::nullopt, std::nullopt, nullptr, options_.maxRawBytes);
  _checkRawAnswer(a.status, a.body);
  co_return std::move(a.body);
}

Task<void> ApiClient::postMultipart(std::string path, MultipartForm form) {
  Answer a = co_await send("POST", path, std::nullopt, std::nullopt, &form, options_.maxJsonBytes);
  _checkRawAnswer(a.status, a.body);
}

}  // namespace vm
