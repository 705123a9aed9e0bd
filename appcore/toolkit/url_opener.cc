/*
 * Keeps the host's can-open and open handlers in one shared instance; each call returns false
 * while its handler is unset.
 */
#include "toolkit/url_opener.h"

#include <glib.h>

namespace vm {

UrlOpener& UrlOpener::instance() {
  static UrlOpener opener;
  return opener;
}

void UrlOpener::setHandlers(Handler canOpen, Handler open) {
  canOpen_ = std::move(canOpen);
  open_ = std::move(open);
}

bool UrlOpener::isWebAddress(const std::string& url) {
  GUri* uri = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
  // Text that cannot be parsed is never a web address.
  if (!uri) return false;
  const char* scheme = g_uri_get_scheme(uri);
  const char* host = g_uri_get_host(uri);
  bool ok = scheme && (g_ascii_strcasecmp(scheme, "https") == 0 || g_ascii_strcasecmp(scheme, "http") == 0) &&
            host && *host;
  g_uri_unref(uri);
  return ok;
}

}  // namespace vm
