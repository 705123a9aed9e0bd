#pragma once
// The JSON value type of the whole program: key order is kept, because field
// errors, record extras and request bodies depend on it.

#include <nlohmann/json.hpp>
#include <string>

namespace vm {

using Json = nlohmann::ordered_json;

// The text form of any JSON value: a string as it is, anything else as JSON text.
std::string textForm(const Json& v);

}  // namespace vm
