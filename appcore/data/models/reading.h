#pragma once
// The reading vocabulary every record reader uses.
//
// Strict readers accept the named JSON type, or an absent or null key; any
// other type makes the answer unreadable (ReadError). Lenient conversions
// (_toInt, _toDouble, _toBool, _object, _list) never fail. textForm (json.h)
// gives the text form of any value.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/api/json.h"

namespace vm {

// An answer that cannot be read. Deliberately not an ApiException.
class ReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace read {

// The value under `key`, or nullptr when absent or null. `obj` must be an object.
const Json* field(const Json& obj, std::string_view key);

std::optional<std::string> text(const Json& obj, std::string_view key);
std::string text(const Json& obj, std::string_view key, std::string fallback);
std::optional<bool> boolean(const Json& obj, std::string_view key);
bool boolean(const Json& obj, std::string_view key, bool fallback);
// Numbers read as integers are truncated toward zero.
std::optional<int64_t> integer(const Json& obj, std::string_view key);
std::optional<double> real(const Json& obj, std::string_view key);
// nullptr when absent or null.
const Json* object(const Json& obj, std::string_view key);
const Json* array(const Json& obj, std::string_view key);

// Required keys: present, not null, and of the named type.
std::string requiredText(const Json& obj, std::string_view key);
int64_t requiredInteger(const Json& obj, std::string_view key);
const Json& requiredObject(const Json& obj, std::string_view key);

// The whole value must be an object (an answer or a nested record).
const Json& asObject(const Json& v, std::string_view what);

}  // namespace read

std::optional<int64_t> _toInt(const Json* v);
std::optional<double> _toDouble(const Json* v);
bool _toBool(const Json* v);

inline std::optional<int64_t> _toInt(const Json& obj, std::string_view key) {
  return _toInt(read::field(obj, key));
}
inline std::optional<double> _toDouble(const Json& obj, std::string_view key) {
  return _toDouble(read::field(obj, key));
}
inline bool _toBool(const Json& obj, std::string_view key) { return _toBool(read::field(obj, key)); }

// The value when it is an object; anything else (absent included) gives nullptr.
inline const Json* _object(const Json* v) { return v && v->is_object() ? v : nullptr; }
inline const Json* _object(const Json& obj, std::string_view key) { return _object(read::field(obj, key)); }

// Reads each element that is an object, in order; anything else gives an empty list.
template <typename F>
auto _list(const Json* v, F&& reader) -> std::vector<decltype(reader(std::declval<const Json&>()))> {
  std::vector<decltype(reader(std::declval<const Json&>()))> out;
  if (!v || !v->is_array()) return out;
  out.reserve(v->size());
  for (const auto& e : *v)
    if (e.is_object()) out.push_back(reader(e));
  return out;
}

template <typename F>
auto _list(const Json& obj, std::string_view key, F&& reader) {
  return _list(read::field(obj, key), std::forward<F>(reader));
}

}  // namespace vm
