#include "support/tls_server.h"

#include <libsoup/soup.h>

#include <stdexcept>

namespace vm::test {

namespace {

// Made once with openssl for 127.0.0.1 and localhost, valid for a century.
constexpr const char* kCertificateAndKey = R"(-----BEGIN CERTIFICATE-----
MIIBmjCCAUGgAwIBAgIUPZTSbY1IwwEPoXLnnyENOrd8UOAwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIxNTEyMzIwOFoYDzIxMjYxMTIx
MTIzMjA4WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAATTyTmRtpoIOadHKzd9rdohR9siM2tsjegvIriTs9u1unXhZA+XKgXo
+psVaLAuBy6UFnQ4HXGxxFTSdkkCMIE8o28wbTAdBgNVHQ4EFgQU7QXbnNnMewUQ
GtmjEJbJdXOyH58wHwYDVR0jBBgwFoAU7QXbnNnMewUQGtmjEJbJdXOyH58wDwYD
VR0TAQH/BAUwAwEB/zAaBgNVHREEEzARhwR/AAABgglsb2NhbGhvc3QwCgYIKoZI
zj0EAwIDRwAwRAIgVVj53b+wfbvTkB/duu8zPfa+8iWquwTZ5V6SD6iYTu8CID2g
qCP76pwvnbOrOyX9iQ5Wc38bN9i1jcYzEXYeCSiz
-----END CERTIFICATE-----
-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgKxYEOFRMnEv/caWE
dyKIx4dbVkQjvpzjc0+2Vy/PNGChRANCAATTyTmRtpoIOadHKzd9rdohR9siM2ts
jegvIriTs9u1unXhZA+XKgXo+psVaLAuBy6UFnQ4HXGxxFTSdkkCMIE8
-----END PRIVATE KEY-----
)";

}  // namespace

SelfSignedServer::SelfSignedServer() {
  GError* err = nullptr;
  GTlsCertificate* cert = g_tls_certificate_new_from_pem(kCertificateAndKey, -1, &err);
  if (!cert) {
    std::string why = err ? err->message : "no TLS support";
    g_clear_error(&err);
    throw std::runtime_error("self-signed server: " + why);
  }
  server_ = soup_server_new("tls-certificate", cert, nullptr);
  g_object_unref(cert);
  GInetAddress* loopback = g_inet_address_new_loopback(G_SOCKET_FAMILY_IPV4);
  GSocketAddress* addr = g_inet_socket_address_new(loopback, 0);
  g_object_unref(loopback);
  bool ok = soup_server_listen(server_, addr, SOUP_SERVER_LISTEN_HTTPS, &err);
  g_object_unref(addr);
  if (!ok) {
    std::string why = err ? err->message : "listen failed";
    g_clear_error(&err);
    g_object_unref(server_);
    throw std::runtime_error("self-signed server: " + why);
  }
  GSList* uris = soup_server_get_uris(server_);
  port_ = uint16_t(g_uri_get_port(static_cast<GUri*>(uris->data)));
  g_slist_free_full(uris, reinterpret_cast<GDestroyNotify>(g_uri_unref));
  soup_server_add_handler(
      server_, nullptr,
      [](SoupServer*, SoupServerMessage* msg, const char*, GHashTable*, gpointer self) {
        ++static_cast<SelfSignedServer*>(self)->requests_;
        static const char kBody[] = R"({"ok":true})";
        soup_server_message_set_response(msg, "application/json", SOUP_MEMORY_STATIC, kBody, sizeof kBody - 1);
        soup_server_message_set_status(msg, 200, nullptr);
      },
      this, nullptr);
}

SelfSignedServer::~SelfSignedServer() {
  soup_server_disconnect(server_);
  g_object_unref(server_);
}

std::string SelfSignedServer::origin() const { return "https://127.0.0.1:" + std::to_string(port_); }
std::string SelfSignedServer::baseUrl() const { return origin() + "/api/v1"; }

}  // namespace vm::test
