#include "support/holding_proxy.h"

#include <libsoup/soup.h>

#include <algorithm>
#include <stdexcept>

namespace vm::test {

struct HoldingProxy::Exchange {
  HoldingProxy* owner;
  SoupServerMessage* msg;  // the client's request, paused
  SoupMessage* up = nullptr;
  GCancellable* cancel = g_cancellable_new();
  gulong disconnected = 0;
  bool answered = false;  // the service's answer is here
  guint status = 502;
  std::vector<std::pair<std::string, std::string>> headers;
  GBytes* body = nullptr;
};

HoldingProxy::HoldingProxy(std::string upstreamOrigin) : upstream_(std::move(upstreamOrigin)) {
  server_ = soup_server_new("server-header", "velmora-test-proxy", nullptr);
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
    throw std::runtime_error("proxy: " + msg);
  }
  GSList* uris = soup_server_get_uris(server_);
  port_ = uint16_t(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  soup_server_add_handler(server_, nullptr, reinterpret_cast<SoupServerCallback>(&HoldingProxy::onRequest), this,
                          nullptr);
  session_ = soup_session_new_with_options("timeout", 0, "idle-timeout", 0, nullptr);
  soup_session_remove_feature_by_type(session_, SOUP_TYPE_CONTENT_DECODER);
}

HoldingProxy::~HoldingProxy() {
  while (!exchanges_.empty()) drop(exchanges_.front().get());
  soup_server_disconnect(server_);
  g_object_unref(server_);
  soup_session_abort(session_);
  g_object_unref(session_);
}

std::string HoldingProxy::origin() const { return "http://127.0.0.1:" + std::to_string(port_); }
std::string HoldingProxy::baseUrl() const { return origin() + "/api/v1"; }

size_t HoldingProxy::held() const {
  return size_t(std::count_if(exchanges_.begin(), exchanges_.end(), [](const auto& x) { return x->answered; }));
}

void HoldingProxy::setHolding(bool holding) {
  holding_ = holding;
  if (!holding) releaseAll();
}

void HoldingProxy::release(size_t index) {
  for (const auto& x : exchanges_)
    if (x->answered && index-- == 0) {
      deliver(x.get());
      return;
    }
  throw std::out_of_range("no such held answer");
}

void HoldingProxy::releaseAll() {
  while (held() > 0) release(0);
}

void HoldingProxy::onRequest(SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, void* self) {
  static_cast<HoldingProxy*>(self)->forward(msg);
}

void HoldingProxy::forward(SoupServerMessage* msg) {
  GUri* in = soup_server_message_get_uri(msg);
  paths_.push_back(g_uri_get_path(in));
  if (!swallowing_.empty() && g_str_has_suffix(g_uri_get_path(in), swallowing_.c_str())) {
    (void)hold(msg);
    return;
  }
  std::string target = upstream_ + g_uri_get_path(in);
  if (const char* q = g_uri_get_query(in)) target += std::string("?") + q;
  SoupMessage* up = soup_message_new(soup_server_message_get_method(msg), target.c_str());
  if (!up) {
    soup_server_message_set_status(msg, SOUP_STATUS_BAD_REQUEST, nullptr);
    return;
  }
  SoupMessageHeaders* outHeaders = soup_message_get_request_headers(up);
  const char* contentType = nullptr;
  SoupMessageHeadersIter it;
  const char *name, *value;
  soup_message_headers_iter_init(&it, soup_server_message_get_request_headers(msg));
  while (soup_message_headers_iter_next(&it, &name, &value)) {
    if (!g_ascii_strcasecmp(name, "Host") || !g_ascii_strcasecmp(name, "Connection") ||
        !g_ascii_strcasecmp(name, "Content-Length") || !g_ascii_strcasecmp(name, "Content-Type"))
      continue;
    soup_message_headers_append(outHeaders, name, value);
  }
  contentType = soup_message_headers_get_one(soup_server_message_get_request_headers(msg), "Content-Type");
  GBytes* body = soup_message_body_flatten(soup_server_message_get_request_body(msg));
  if (g_bytes_get_size(body) > 0 || contentType) soup_message_set_request_body_from_bytes(up, contentType, body);
  g_bytes_unref(body);

  auto shared = hold(msg);
  Exchange* x = shared.get();
  x->up = up;
  // The answer may come after the exchange, or the whole proxy, has gone.
  soup_session_send_and_read_async(session_, up, G_PRIORITY_DEFAULT, x->cancel,
                                   reinterpret_cast<GAsyncReadyCallback>(&HoldingProxy::onUpstream),
                                   new std::weak_ptr<Exchange>(shared));
}

std::shared_ptr<HoldingProxy::Exchange> HoldingProxy::hold(SoupServerMessage* msg) {
  auto shared = std::make_shared<Exchange>(Exchange{this, SOUP_SERVER_MESSAGE(g_object_ref(msg))});
  exchanges_.push_back(shared);
  shared->disconnected = g_signal_connect(msg, "disconnected", G_CALLBACK(+[](SoupServerMessage*, gpointer data) {
                                            auto* ex = static_cast<Exchange*>(data);
                                            ex->owner->drop(ex);
                                          }),
                                          shared.get());
  soup_server_message_pause(msg);
  return shared;
}

void HoldingProxy::onUpstream(void* source, void* result, void* data) {
  auto* weak = static_cast<std::weak_ptr<Exchange>*>(data);
  auto shared = weak->lock();
  delete weak;
  GError* err = nullptr;
  GBytes* body = soup_session_send_and_read_finish(SOUP_SESSION(source), G_ASYNC_RESULT(result), &err);
  g_clear_error(&err);
  if (!shared) {
    if (body) g_bytes_unref(body);
    return;
  }
  Exchange* x = shared.get();
  x->answered = true;
  if (body) {
    x->status = soup_message_get_status(x->up);
    x->body = body;
    SoupMessageHeadersIter it;
    const char *name, *value;
    soup_message_headers_iter_init(&it, soup_message_get_response_headers(x->up));
    while (soup_message_headers_iter_next(&it, &name, &value)) {
      if (!g_ascii_strcasecmp(name, "Content-Length") || !g_ascii_strcasecmp(name, "Transfer-Encoding") ||
          !g_ascii_strcasecmp(name, "Connection"))
        continue;
      x->headers.emplace_back(name, value);
    }
  }
  if (!x->owner->holding_) x->owner->deliver(x);
}

void HoldingProxy::deliver(Exchange* x) {
  SoupServerMessage* msg = SOUP_SERVER_MESSAGE(g_object_ref(x->msg));
  SoupMessageHeaders* headers = soup_server_message_get_response_headers(msg);
  for (const auto& [name, value] : x->headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
  if (x->body) {
    gsize n = 0;
    const void* p = g_bytes_get_data(x->body, &n);
    soup_message_body_append(soup_server_message_get_response_body(msg), SOUP_MEMORY_COPY, p, n);
  }
  soup_server_message_set_status(msg, x->status, nullptr);
  drop(x);
  soup_server_message_unpause(msg);
  g_object_unref(msg);
}

void HoldingProxy::drop(Exchange* x) {
  auto it = std::find_if(exchanges_.begin(), exchanges_.end(), [x](const auto& e) { return e.get() == x; });
  if (it == exchanges_.end()) return;
  std::shared_ptr<Exchange> keep = *it;
  exchanges_.erase(it);
  g_cancellable_cancel(x->cancel);
  g_object_unref(x->cancel);
  g_signal_handler_disconnect(x->msg, x->disconnected);
  g_object_unref(x->msg);
  if (x->up) g_object_unref(x->up);
  if (x->body) g_bytes_unref(x->body);
}

}  // namespace vm::test
