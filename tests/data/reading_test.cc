// The reading vocabulary: strict readers that reject wrong types, and lenient
// conversions that never fail.

#include "data/models/reading.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace vm {
namespace {

// Each case reads key "v" of this object, or an absent key for "absent".
Json holder(const char* json) {
  Json j = Json::object();
  // The text is compared before any parsing, because "absent" is not valid JSON.
  if (std::string(json) != "absent") j["v"] = Json::parse(json);
  return j;
}

// ---- lenient conversions --------------------------------------------------

struct IntCase {
  const char* json;
  // Empty means the conversion is expected to give nothing.
  std::optional<int64_t> expected;
};

// Printing the JSON text names each parameterized case in failure messages.
std::ostream& operator<<(std::ostream& os, const IntCase& c) { return os << c.json; }

class ToInt : public ::testing::TestWithParam<IntCase> {};

// _toInt returns an optional and does not throw. Numbers truncate toward zero, strings must hold a
// whole decimal integer, and every other value gives nothing.
TEST_P(ToInt, Converts) { EXPECT_EQ(_toInt(holder(GetParam().json), "v"), GetParam().expected); }

// 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, yet it must come back exact.
// Values above the int64 range, 1e300 and over-long digit strings all give nothing.
INSTANTIATE_TEST_SUITE_P(Reading, ToInt,
                         ::testing::Values(IntCase{"7", 7}, IntCase{"-7", -7}, IntCase{"7.9", 7},
                                           IntCase{"-7.9", -7}, IntCase{"0.5", 0}, IntCase{"\"12\"", 12},
                                           IntCase{"\"-12\"", -12}, IntCase{"\"12.5\"", {}},
                                           IntCase{"\"\"", {}}, IntCase{"\"abc\"", {}},
                                           IntCase{"\"12abc\"", {}}, IntCase{"true", {}}, IntCase{"null", {}},
                                           IntCase{"absent", {}}, IntCase{"[1]", {}}, IntCase{"{}", {}},
                                           IntCase{"9007199254740993", 9007199254740993LL},
                                           IntCase{"-9223372036854775808", INT64_MIN},
                                           // Beyond 64 bits there is no integer to give.
                                           IntCase{"1e300", {}}, IntCase{"\"99999999999999999999\"", {}},
                                           IntCase{"18446744073709551615", {}}));

struct DoubleCase {
  const char* json;
  std::optional<double> expected;
};

std::ostream& operator<<(std::ostream& os, const DoubleCase& c) { return os << c.json; }

class ToDouble : public ::testing::TestWithParam<DoubleCase> {};

// Strings parse as decimal numbers with a dot only, so "3,5" with a comma gives nothing.
TEST_P(ToDouble, Converts) { EXPECT_EQ(_toDouble(holder(GetParam().json), "v"), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Reading, ToDouble,
                         ::testing::Values(DoubleCase{"2", 2.0}, DoubleCase{"-2.25", -2.25},
                                           DoubleCase{"\"3.5\"", 3.5}, DoubleCase{"\"-4\"", -4.0},
                                           DoubleCase{"\"3,5\"", {}}, DoubleCase{"\"abc\"", {}},
                                           DoubleCase{"\"\"", {}}, DoubleCase{"true", {}},
                                           DoubleCase{"null", {}}, DoubleCase{"absent", {}},
                                           DoubleCase{"[]", {}}));

struct ReadBoolCase {
  const char* json;
  bool expected;
};

std::ostream& operator<<(std::ostream& os, const ReadBoolCase& c) { return os << c.json; }

class ToBool : public ::testing::TestWithParam<ReadBoolCase> {};

// _toBool falls back to false. It gives true for JSON true, for any nonzero number such as -1 or
// 0.5, and for the strings "1" or "true" in any letter case. "yes", null, arrays and objects give
// false.
TEST_P(ToBool, Converts) { EXPECT_EQ(_toBool(holder(GetParam().json), "v"), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Reading, ToBool,
                         ::testing::Values(ReadBoolCase{"true", true}, ReadBoolCase{"false", false},
                                           ReadBoolCase{"\"TRUE\"", true}, ReadBoolCase{"\"true\"", true},
                                           ReadBoolCase{"\"True\"", true}, ReadBoolCase{"\"1\"", true},
                                           ReadBoolCase{"\"yes\"", false}, ReadBoolCase{"\"false\"", false},
                                           ReadBoolCase{"\"0\"", false}, ReadBoolCase{"\"\"", false},
                                           ReadBoolCase{"0", false}, ReadBoolCase{"0.0", false}, ReadBoolCase{"2", true},
                                           ReadBoolCase{"-1", true}, ReadBoolCase{"0.5", true},
                                           ReadBoolCase{"null", false}, ReadBoolCase{"absent", false},
                                           ReadBoolCase{"[true]", false}, ReadBoolCase{"{}", false}));

TEST(Reading, ListReadsOnlyObjects) {
  Json arr = Json::parse(R"([{"id":1}, 2, "x", null, [], {"id":3}])");
  // _list takes a pointer to the array and applies the reader only to object elements. A non-array
  // value or a null pointer gives an empty vector.
  auto ids = _list(&arr, [](const Json& o) { return o.at("id").get<int>(); });
  EXPECT_EQ(ids, (std::vector<int>{1, 3}));

  Json notArray = Json{{"id", 1}};
  auto reader = [](const Json&) { return 0; };
  EXPECT_TRUE(_list(&notArray, reader).empty());
  EXPECT_TRUE(_list(nullptr, reader).empty());
}

TEST(Reading, ListUnderAKeyReadsTheArrayThere) {
  auto id = [](const Json& o) { return o.at("id").get<int>(); };
  Json answer = Json::parse(R"({"items":[{"id":2}, 5, {"id":1}], "text":"[{\"id\":1}]", "one":{"id":1}})");
  // The keyed form filters the array under the key in the same way. A string holding array text,
  // an object or a missing key all give an empty list.
  EXPECT_EQ(_list(answer, "items", id), (std::vector<int>{2, 1}));
  for (const char* key : {"text", "one", "missing"}) EXPECT_TRUE(_list(answer, key, id).empty()) << key;
}

TEST(Reading, ObjectLeniently) {
  Json j = Json::parse(R"({"o":{"a":1}, "t":"x", "a":[{}], "n":null})");
  // _object returns a pointer into j for an object value, and nullptr for anything else, including
  // null and arrays.
  ASSERT_NE(_object(j, "o"), nullptr);
  EXPECT_EQ(*_object(j, "o"), (Json{{"a", 1}}));
  for (const char* key : {"t", "a", "n", "missing"}) EXPECT_EQ(_object(j, key), nullptr) << key;
}

struct TextFormCase {
  const char* json;
  const char* expected;
};

std::ostream& operator<<(std::ostream& os, const TextFormCase& c) { return os << c.json; }

class TextForm : public ::testing::TestWithParam<TextFormCase> {};

// textForm gives strings without their quotes or escapes and every other value as compact JSON.
// The object case expects key order to be kept as written, with b before a.
TEST_P(TextForm, OfAnyValue) { EXPECT_EQ(textForm(Json::parse(GetParam().json)), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Reading, TextForm,
                         ::testing::Values(TextFormCase{R"("plain \"quoted\"")", R"(plain "quoted")"},
                                           TextFormCase{R"("")", ""}, TextFormCase{"12", "12"},
                                           TextFormCase{"-1.5", "-1.5"}, TextFormCase{"true", "true"},
                                           TextFormCase{"null", "null"},
                                           TextFormCase{R"({"b":1,"a":[2,"x"]})", R"({"b":1,"a":[2,"x"]})"}));

// ---- strict readers -------------------------------------------------------

// What each strict reader makes of a value: "ok", "none" (absent) or "error".
struct StrictCase {
  // The remaining fields hold the expected outcome for each reader, in the order the readers are
  // run below.
  const char* json;
  const char* text;
  const char* boolean;
  const char* integer;
  const char* real;
  const char* object;
  const char* array;
};

template <typename F>
std::string outcome(F&& read) {
  // Turns a reader's result into one word, so a whole row compares as strings: true is ok, false
  // is none, and a ReadError is error. Any other exception escapes and fails the test.
  try {
    return read() ? "ok" : "none";
  } catch (const ReadError&) {
    return "error";
  }
}

std::ostream& operator<<(std::ostream& os, const StrictCase& c) { return os << c.json; }

class StrictReaders : public ::testing::TestWithParam<StrictCase> {};

TEST_P(StrictReaders, AcceptOnlyTheirType) {
  const StrictCase& c = GetParam();
  Json j = holder(c.json);
  EXPECT_EQ(outcome([&] { return read::text(j, "v").has_value(); }), c.text);
  EXPECT_EQ(outcome([&] { return read::boolean(j, "v").has_value(); }), c.boolean);
  EXPECT_EQ(outcome([&] { return read::integer(j, "v").has_value(); }), c.integer);
  EXPECT_EQ(outcome([&] { return read::real(j, "v").has_value(); }), c.real);
  EXPECT_EQ(outcome([&] { return read::object(j, "v") != nullptr; }), c.object);
  EXPECT_EQ(outcome([&] { return read::array(j, "v") != nullptr; }), c.array);
}

// Absent and null behave alike for every reader. Both 5 and 5.5 pass the integer and real readers,
// while no reader converts between text, boolean and numbers.
INSTANTIATE_TEST_SUITE_P(Reading, StrictReaders,
                         ::testing::Values(
                             // value: text, boolean, integer, real, object, array
                             StrictCase{"absent", "none", "none", "none", "none", "none", "none"},
                             StrictCase{"null", "none", "none", "none", "none", "none", "none"},
                             StrictCase{"\"5\"", "ok", "error", "error", "error", "error", "error"},
                             StrictCase{"true", "error", "ok", "error", "error", "error", "error"},
                             StrictCase{"5", "error", "error", "ok", "ok", "error", "error"},
                             StrictCase{"5.5", "error", "error", "ok", "ok", "error", "error"},
                             StrictCase{"{}", "error", "error", "error", "error", "ok", "error"},
                             StrictCase{"[]", "error", "error", "error", "error", "error", "ok"}));

TEST(Reading, IntegersTruncateTowardZero) {
  EXPECT_EQ(read::integer(holder("7.9"), "v"), 7);
  EXPECT_EQ(read::integer(holder("-7.9"), "v"), -7);
  // -0.2 gives 0, not -1, which shows truncation rather than flooring.
  EXPECT_EQ(read::integer(holder("-0.2"), "v"), 0);
  EXPECT_EQ(read::requiredInteger(holder("3.99"), "v"), 3);
  // Unlike _toInt, the strict integer reader throws on out-of-range values instead of giving
  // nothing.
  EXPECT_THROW(read::integer(holder("1e300"), "v"), ReadError);
  EXPECT_THROW(read::integer(holder("18446744073709551615"), "v"), ReadError);
}

TEST(Reading, IntegersReadAsRealsKeepTheirValue) {
  EXPECT_EQ(read::real(holder("3"), "v"), 3.0);
  EXPECT_EQ(read::real(holder("-40"), "v"), -40.0);
  // 4294967296 is 2^32, beyond any 32-bit integer, so the value must survive the conversion to a
  // real without wrapping.
  EXPECT_EQ(read::real(holder("4294967296"), "v"), 4294967296.0);
}

TEST(Reading, FallbacksApplyOnlyToAbsentOrNull) {
  // The fallback replaces only an absent or null value. An empty string is kept, and a value of
  // the wrong type still throws.
  EXPECT_EQ(read::text(holder("absent"), "v", "d"), "d");
  EXPECT_EQ(read::text(holder("null"), "v", "d"), "d");
  EXPECT_EQ(read::text(holder("\"\""), "v", "d"), "");
  EXPECT_THROW(read::text(holder("1"), "v", "d"), ReadError);
  EXPECT_TRUE(read::boolean(holder("absent"), "v", true));
  EXPECT_FALSE(read::boolean(holder("false"), "v", true));
  EXPECT_THROW(read::boolean(holder("0"), "v", false), ReadError);
}

TEST(Reading, RequiredKeysMustBePresent) {
  // Required readers treat absent and null alike as missing and throw.
  for (const char* missing : {"absent", "null"}) {
    SCOPED_TRACE(missing);
    EXPECT_THROW(read::requiredText(holder(missing), "v"), ReadError);
    EXPECT_THROW(read::requiredInteger(holder(missing), "v"), ReadError);
    EXPECT_THROW(read::requiredObject(holder(missing), "v"), ReadError);
  }
  EXPECT_EQ(read::requiredText(holder("\"x\""), "v"), "x");
  EXPECT_THROW(read::requiredText(holder("1"), "v"), ReadError);
  EXPECT_THROW(read::requiredObject(holder("[]"), "v"), ReadError);
  EXPECT_EQ(read::requiredObject(holder(R"({"a":1})"), "v"), (Json{{"a", 1}}));
}

TEST(Reading, AsObjectRejectsOtherValues) {
  // asObject passes any object through and throws ReadError for arrays, null, strings and numbers.
  EXPECT_NO_THROW(read::asObject(Json::object(), "answer"));
  for (const char* json : {"[]", "null", "\"x\"", "1"})
    EXPECT_THROW(read::asObject(Json::parse(json), "answer"), ReadError) << json;
}

}  // namespace
}  // namespace vm
