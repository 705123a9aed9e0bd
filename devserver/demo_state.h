#pragma once
// What the demo service knows, in memory for the life of the process.
// Features add their seeded records here.

#include <cstdint>

namespace devserver {

struct DemoOptions {
  uint16_t port = 8787;
  bool updateRequired = false;  // the configuration demands a newer client
  bool updateOptional = false;  // the configuration offers a newer client
};

struct DemoState {
  DemoOptions options;
};

}  // namespace devserver
