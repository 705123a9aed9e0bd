/*
 * Implements the strict readers of the read namespace and the lenient _to* conversions over Json
 * values. Each strict reader starts from field, which treats an absent key and a null key alike.
 * It then checks the JSON type and throws ReadError naming the key when the type differs; the
 * required variants also throw for a missing key. Integers pass through asInt64, which truncates
 * toward zero and gives nullopt when the value cannot be represented. The lenient conversions also
 * accept numeric text, and they answer nullopt or false instead of throwing.
 */
#include "data/models/reading.h"

#include <cerrno>
#include <cmath>
#include <cctype>
#include <cstdint>
#include <cstdlib>

#include <glib.h>

namespace vm {

namespace {
// A JSON number as a 64-bit integer, truncated toward zero; nullopt when it
// does not fit. Non-negative integers arrive as unsigned and may exceed int64.
std::optional<int64_t> asInt64(const Json& v) {
  // Unsigned is checked first, because a value above INT64_MAX, such as 2^63, cannot keep its
  // value when cast to int64.
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > uint64_t(INT64_MAX)) return std::nullopt;
    return int64_t(u);
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  // A floating value is truncated before the range check, so 3.9 becomes 3 and -3.9 becomes -3.
  double d = std::trunc(v.get<double>());
  // The bound is 2^63 as a double; INT64_MAX rounds up to that same double, so the upper test uses
  // >=, while -2^63 itself is exactly representable and still accepted; NaN and infinities fail
  // isfinite.
  if (!std::isfinite(d) || d >= 9.2233720368547758e18 || d < -9.2233720368547758e18) return std::nullopt;
  return int64_t(d);
}
}  // namespace

namespace read {

namespace {
// Marked noreturn so callers can carry on as though the type matched; the message quotes the key,
// as in "id" is not a number.
[[noreturn]] void wrongType(std::string_view key, const char* expected) {
  throw ReadError("\"" + std::string(key) + "\" is not " + expected);
}

// Turns asInt64's nullopt into a ReadError, so an out-of-range number fails just as a wrong type
// does.
int64_t truncate(const Json& v) {
  auto n = asInt64(v);
  if (!n) throw ReadError("number out of range");
  return *n;
}
}  // namespace

// Null is folded into absence here, so every reader built on field treats {"x": null} like a
// missing "x".
const Json* field(const Json& obj, std::string_view key) {
  auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  return &*it;
}

std::optional<std::string> text(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_string()) wrongType(key, "a text");
  return v->get<std::string>();
}

// The fallback applies only when the key is absent or null; a value of another type still throws.
std::string text(const Json& obj, std::string_view key, std::string fallback) {
  auto t = text(obj, key);
  return t ? std::move(*t) : std::move(fallback);
}

std::optional<bool> boolean(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) wrongType(key, "a boolean");
  return v->get<bool>();
}

bool boolean(const Json& obj, std::string_view key, bool fallback) {
  return boolean(obj, key).value_or(fallback);
}

std::optional<int64_t> integer(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongType(key, "a number");
  // A fractional number such as 2.7 yields 2, not an error.
  return truncate(*v);
}

std::optional<double> real(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (!v) return std::nullopt;
  if (!v->is_number()) wrongType(key, "a number");
  return v->get<double>();
}

const Json* object(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (v && !v->is_object()) wrongType(key, "an object");
  return v;
}

const Json* array(const Json& obj, std::string_view key) {
  const Json* v = field(obj, key);
  if (v && !v->is_array()) wrongType(key, "an array");
  return v;
}

// Missing and null both give the "is missing" error; a wrong type has already thrown inside text.
std::string requiredText(const Json& obj, std::string_view key) {
  auto t = text(obj, key);
  if (!t) throw ReadError("\"" + std::string(key) + "\" is missing");
  return std::move(*t);
}

int64_t requiredInteger(const Json& obj, std::string_view key) {
  auto n = integer(obj, key);
  if (!n) throw ReadError("\"" + std::string(key) + "\" is missing");
  return *n;
}

const Json& requiredObject(const Json& obj, std::string_view key) {
  const Json* v = object(obj, key);
  if (!v) throw ReadError("\"" + std::string(key) + "\" is missing");
  return *v;
}

const Json& asObject(const Json& v, std::string_view what) {
  if (!v.is_object()) throw ReadError(std::string(what) + " is not an object");
  return v;
}

}  // namespace read

namespace {
// Strips leading and trailing whitespace as the C library classifies it; an all-space string
// becomes empty.
std::string trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}
}  // namespace

std::optional<int64_t> _toInt(const Json* v) {
  if (!v || v->is_null()) return std::nullopt;
  if (v->is_number()) return asInt64(*v);
  if (v->is_string()) {
    std::string s = trimmed(v->get_ref<const std::string&>());
    // One leading sign is allowed, and every remaining character must be a digit, so " 42 " gives
    // 42 while "4.2" or "1e3" gives nullopt.
    size_t i = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // Empty text or a lone "+" or "-" has no digits to read.
    if (i == s.size()) return std::nullopt;
    for (size_t k = i; k < s.size(); ++k)
      if (s[k] < '0' || s[k] > '9') return std::nullopt;
    // errno is cleared first because strtoll only sets it on failure; ERANGE marks digits beyond
    // the int64 range, such as a 20-digit number.
    errno = 0;
    long long n = std::strtoll(s.c_str(), nullptr, 10);
    if (errno != 0) return std::nullopt;
    return int64_t(n);
  }
  return std::nullopt;
}

std::optional<double> _toDouble(const Json* v) {
  if (!v || v->is_null()) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) {
    std::string s = trimmed(v->get_ref<const std::string&>());
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // The C locale's decimal point, whatever language the user chose.
    double d = g_ascii_strtod(s.c_str(), &end);
    // The whole trimmed text must be consumed, so "1.5kg" is rejected rather than read as 1.5.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return d;
  }
  return std::nullopt;
}

// Absent gives false; any nonzero number is true.
bool _toBool(const Json* v) {
  if (!v) return false;
  if (v->is_boolean()) return v->get<bool>();
  if (v->is_number()) return v->get<double>() != 0.0;
  if (v->is_string()) {
    std::string s = v->get<std::string>();
    // Only "1" and "true" in any letter case count as true; the length check skips lowercasing
    // every text that is not four characters long.
    if (s == "1") return true;
    if (s.size() != 4) return false;
    for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s == "true";
  }
  // Objects, arrays and null are false.
  return false;
}

}  // namespace vm
