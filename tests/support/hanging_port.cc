#include "support/hanging_port.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace vm::test {

namespace {

sockaddr_in loopback(uint16_t port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(port);
  return a;
}

int boundSocket() {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in a = loopback(0);
  if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    close(fd);
    throw std::runtime_error("bind failed");
  }
  return fd;
}

uint16_t portOf(int fd) {
  sockaddr_in a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  return ntohs(a.sin_port);
}

// Starts a non-blocking connect; true when the handshake completed within `waitMs`.
bool connectCompletes(int fd, uint16_t port, int waitMs) {
  sockaddr_in a = loopback(port);
  if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0) return true;
  if (errno != EINPROGRESS) throw std::runtime_error("connect failed");
  pollfd p{fd, POLLOUT, 0};
  return poll(&p, 1, waitMs) > 0;
}

}  // namespace

HangingPort::HangingPort() {
  listener_ = boundSocket();
  try {
    if (listen(listener_, 0) != 0) throw std::runtime_error("listen failed");
    port_ = portOf(listener_);
    // Fill the queue until a handshake no longer completes; that one stays
    // pending, and so will the client's.
    for (int i = 0; i < 16; ++i) {
      int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) throw std::runtime_error("socket failed");
      fillers_.push_back(fd);
      if (!connectCompletes(fd, port_, 100)) return;
    }
    throw std::runtime_error("could not fill the accept queue");
  } catch (...) {
    closeAll();
    throw;
  }
}

HangingPort::~HangingPort() { closeAll(); }

void HangingPort::closeAll() {
  for (int fd : fillers_) close(fd);
  fillers_.clear();
  if (listener_ >= 0) close(listener_);
  listener_ = -1;
}

std::string HangingPort::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1"; }

ClosedPort::ClosedPort() : fd_(boundSocket()), port_(portOf(fd_)) {}
ClosedPort::~ClosedPort() { close(fd_); }
std::string ClosedPort::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/api/v1"; }

}  // namespace vm::test
