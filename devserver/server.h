#pragma once
// Serves a Router over HTTP on 127.0.0.1 through libsoup.

#include <cstdint>
#include <functional>
#include <string>

#include "router.h"

typedef struct _SoupServer SoupServer;

namespace devserver {

class HttpServer {
 public:
  explicit HttpServer(const Router& router);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  // Port 0 takes any free port. Returns false with `error` set when the
  // port cannot be had.
  bool listen(uint16_t port, std::string& error);
  uint16_t port() const { return port_; }

  // What answers a request, without the HTTP around it.
  Response respond(Request& request) const;

  // Called after each request has been answered (the demo saves its state then).
  void setAfterEach(std::function<void()> afterEach) { afterEach_ = std::move(afterEach); }
  void afterEach() const {
    if (afterEach_) afterEach_();
  }

 private:
  const Router& router_;
  SoupServer* server_;
  uint16_t port_ = 0;
  std::function<void()> afterEach_;
};

}  // namespace devserver
