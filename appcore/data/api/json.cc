#include "data/api/json.h"

namespace vm {

// A string comes back without quotes, so "a" gives a rather than "\"a\"".
std::string textForm(const Json& v) {
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

}  // namespace vm
