#pragma once
// Opens addresses in an external application through the host's opener.

#include <functional>
#include <string>

namespace vm {

class UrlOpener {
 public:
  using Handler = std::function<bool(const std::string&)>;
  static UrlOpener& instance();

  void setHandlers(Handler canOpen, Handler open);
  bool canOpen(const std::string& url) const { return canOpen_ && canOpen_(url); }
  bool open(const std::string& url) const { return open_ && open_(url); }

  // Addresses that came from the service are opened only on the web schemes.
  static bool isWebAddress(const std::string& url);

 private:
  Handler canOpen_;
  Handler open_;
};

}  // namespace vm
