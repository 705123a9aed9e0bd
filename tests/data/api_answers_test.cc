// How the client turns the service's answers into results and errors, over
// real HTTP.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/api/api_client.h"
#include "data/api/api_exception.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {
namespace {

using test::ApiHarness;
using test::ScriptedResponse;

// This is the expected message for statuses without a default of their own, including status 0.
const std::string kGeneric = "Xatolik yuz berdi.";

// ---- 2xx answers -----------------------------------------------------------

struct SuccessCase {
  // Used as the instantiated test's name suffix, so it must be a valid test name: letters, digits
  // and underscores only.
  const char* name;
  ScriptedResponse answer;
  Json expected;
};

// Each case builds its own ApiHarness, so no routes or connections carry over between cases.
class SuccessAnswer : public ::testing::TestWithParam<SuccessCase> {};

// One scripted answer is served at /thing over real HTTP and fetched with getJson.
TEST_P(SuccessAnswer, IsShapedIntoAnObject) {
  ApiHarness h;
  h.server.on("GET", ApiHarness::api("/thing"), GetParam().answer);
  Json got = test::waitFor(h.client.getJson("/thing"));
  // Ordered comparison: key order must survive too.
  EXPECT_EQ(got.dump(), GetParam().expected.dump());
}

// Keys are out of alphabetical order at the top and inside the nested object, so sorting them
// anywhere would change the dump.
const Json kObject = Json::parse(R"({"zeta":1,"alpha":{"b":[1,2],"a":null},"mid":"x"})");

// A 2xx object passes through unchanged, including one sent with 201, and a top-level array is
// wrapped under "data". Anything else becomes an empty object rather than an error: no body, plain
// text, a JSON number, string or null, or HTML.
INSTANTIATE_TEST_SUITE_P(
    ApiClient, SuccessAnswer,
    ::testing::Values(
        SuccessCase{"ObjectUnchanged", ScriptedResponse::json(200, kObject), kObject},
        SuccessCase{"CreatedObjectUnchanged", ScriptedResponse::json(201, Json{{"id", 7}}), Json{{"id", 7}}},
        SuccessCase{"ArrayWrappedAsData", ScriptedResponse::json(200, Json::parse(R"([1,{"x":2}])")),
                    Json::parse(R"({"data":[1,{"x":2}]})")},
        SuccessCase{"EmptyArrayWrapped", ScriptedResponse::json(200, Json::array()),
                    Json{{"data", Json::array()}}},
        SuccessCase{"NoContent", ScriptedResponse::noBody(204), Json::object()},
        SuccessCase{"OkWithoutBody", ScriptedResponse::noBody(200), Json::object()},
        SuccessCase{"PlainText", ScriptedResponse::raw(200, "ok", "text/plain"), Json::object()},
        SuccessCase{"Number", ScriptedResponse::raw(200, "42", "application/json"), Json::object()},
        SuccessCase{"JsonString", ScriptedResponse::raw(200, "\"done\"", "application/json"), Json::object()},
        SuccessCase{"JsonNull", ScriptedResponse::raw(200, "null", "application/json"), Json::object()},
        SuccessCase{"Html", ScriptedResponse::raw(200, "<html><body>hi</body></html>", "text/html"),
                    Json::object()}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- error answers ---------------------------------------------------------

struct ErrorCase {
  // Also the instantiated test's name suffix, so it must be a valid test name.
  const char* name;
  ScriptedResponse answer;
  ApiErrorKind kind;
  std::string message;
  // Fields are expected in the order the service sent them, not sorted.
  FieldErrors errors;
  // The expected firstError is the first message under general if it has one. Otherwise it is the
  // first message of the first field, and if that field is empty, the main message.
  std::string firstError;
};

// The JSON text is served as application/json unchanged, so it need not be an object or even valid
// for the kind of answer.
ScriptedResponse body(int status, const char* json) {
  return ScriptedResponse::raw(status, json, "application/json");
}

class ErrorAnswer : public ::testing::TestWithParam<ErrorCase> {};

// Besides kind, message, status and field errors, this checks the text form, which toString and
// what() share: "ApiException(<kind>, <status>): <message>".
TEST_P(ErrorAnswer, BecomesAnApiException) {
  const ErrorCase& c = GetParam();
  ApiHarness h;
  h.server.on("GET", ApiHarness::api("/thing"), c.answer);
  auto e = test::waitForError<ApiException>(h.client.getJson("/thing"));
  // Comparing kinds in text form makes a failure print a readable name instead of a number.
  EXPECT_EQ(toString(e.kind), toString(c.kind));
  EXPECT_EQ(e.message, c.message);
  EXPECT_EQ(e.statusCode, c.answer.status);
  EXPECT_EQ(e.errors, c.errors);
  EXPECT_EQ(e.firstError(), c.firstError);
  std::string text =
      "ApiException(" + toString(c.kind) + ", " + std::to_string(c.answer.status) + "): " + c.message;
  EXPECT_EQ(e.toString(), text);
  EXPECT_EQ(std::string(e.what()), text);
}

// These are the defaults when the body gives no message. 401, 403, 404, 409, 422, 429 and 503 each
// have their own kind and text, and 423 has its own kind but the generic text. 400, 410, 500 and
// 502 are unknown with the generic text, whatever the body holds.
INSTANTIATE_TEST_SUITE_P(
    StatusDefaults, ErrorAnswer,
    ::testing::Values(
        ErrorCase{"Unauthorized",
                  ScriptedResponse::noBody(401),
                  ApiErrorKind::unauthorized,
                  "Avtorizatsiya talab qilinadi.",
                  {},
                  "Avtorizatsiya talab qilinadi."},
        ErrorCase{"Forbidden", body(403, "{}"), ApiErrorKind::forbidden, "Ruxsat yo'q.", {}, "Ruxsat yo'q."},
        ErrorCase{"NotFound", body(404, "{}"), ApiErrorKind::notFound, "Topilmadi.", {}, "Topilmadi."},
        ErrorCase{
            "Conflict", body(409, "{}"), ApiErrorKind::conflict, "Takroriy amal.", {}, "Takroriy amal."},
        ErrorCase{"Validation",
                  body(422, "{}"),
                  ApiErrorKind::validation,
                  "Ma'lumotlar noto'g'ri.",
                  {},
                  "Ma'lumotlar noto'g'ri."},
        ErrorCase{"PasswordChangeWithoutMessage",
                  body(423, "{}"),
                  ApiErrorKind::passwordChangeRequired,
                  kGeneric,
                  {},
                  kGeneric},
        ErrorCase{"TooManyRequests",
                  body(429, "{}"),
                  ApiErrorKind::tooManyRequests,
                  "So'rovlar juda ko'p. Birozdan so'ng urining.",
                  {},
                  "So'rovlar juda ko'p. Birozdan so'ng urining."},
        ErrorCase{"ServiceUnavailableWithoutBody",
                  ScriptedResponse::noBody(503),
                  ApiErrorKind::serviceUnavailable,
                  "Xizmat vaqtincha ishlamayapti.",
                  {},
                  "Xizmat vaqtincha ishlamayapti."},
        ErrorCase{"ServerErrorHtml",
                  ScriptedResponse::raw(500, "<html><h1>Server Error</h1></html>", "text/html"),
                  ApiErrorKind::unknown,
                  kGeneric,
                  {},
                  kGeneric},
        ErrorCase{"BadRequest", body(400, "{}"), ApiErrorKind::unknown, kGeneric, {}, kGeneric},
        ErrorCase{"Gone",
                  ScriptedResponse::raw(410, "gone", "text/plain"),
                  ApiErrorKind::unknown,
                  kGeneric,
                  {},
                  kGeneric},
        ErrorCase{
            "BadGateway", ScriptedResponse::noBody(502), ApiErrorKind::unknown, kGeneric, {}, kGeneric}),
    [](const auto& info) { return std::string(info.param.name); });

// A string message in an object body replaces the default, even when it is empty. A message of any
// other type is ignored, and an array body is not searched, so the status default stands.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorAnswer,
    ::testing::Values(
        ErrorCase{"ServiceMessageWins",
                  body(404, R"({"message":"Xodim topilmadi."})"),
                  ApiErrorKind::notFound,
                  "Xodim topilmadi.",
                  {},
                  "Xodim topilmadi."},
        ErrorCase{"EmptyMessageIsKept", body(403, R"({"message":""})"), ApiErrorKind::forbidden, "", {}, ""},
        ErrorCase{"PasswordChangeWithMessage",
                  body(423, R"({"message":"Parolni almashtiring."})"),
                  ApiErrorKind::passwordChangeRequired,
                  "Parolni almashtiring.",
                  {},
                  "Parolni almashtiring."},
        ErrorCase{"NumberMessageIgnored",
                  body(401, R"({"message":5})"),
                  ApiErrorKind::unauthorized,
                  "Avtorizatsiya talab qilinadi.",
                  {},
                  "Avtorizatsiya talab qilinadi."},
        ErrorCase{"NullMessageIgnored",
                  body(409, R"({"message":null})"),
                  ApiErrorKind::conflict,
                  "Takroriy amal.",
                  {},
                  "Takroriy amal."},
        ErrorCase{"ArrayBody",
                  body(422, R"([{"message":"x"}])"),
                  ApiErrorKind::validation,
                  "Ma'lumotlar noto'g'ri.",
                  {},
                  "Ma'lumotlar noto'g'ri."}),
    [](const auto& info) { return std::string(info.param.name); });

// Field errors come only from an errors object, and only entries holding arrays are kept; text,
// null, object or number entries are dropped without failing the answer. Array elements become
// text, with strings as they are and other values in compact JSON, so {"min":1} keeps its quotes.
// Errors are read on any error status, not only 422.
INSTANTIATE_TEST_SUITE_P(
    FieldErrors, ErrorAnswer,
    ::testing::Values(
        ErrorCase{"KeptInOrder",
                  body(422, R"({"message":"Xato.","errors":{"email":["Email band.","Email noto'g'ri."],
                                "password":["Parol qisqa."]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"email", {"Email band.", "Email noto'g'ri."}}, {"password", {"Parol qisqa."}}},
                  "Email band."},
        ErrorCase{"ServiceOrderNotSorted",
                  body(422, R"({"message":"Xato.","errors":{"surname":["S"],"age":["A"]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"surname", {"S"}}, {"age", {"A"}}},
                  "S"},
        ErrorCase{
            "GeneralFirstErrorEvenWhenLater",
            body(422, R"({"message":"Xato.","errors":{"email":["Email band."],"general":["Umumiy xato."]}})"),
            ApiErrorKind::validation,
            "Xato.",
            {{"email", {"Email band."}}, {"general", {"Umumiy xato."}}},
            "Umumiy xato."},
        ErrorCase{"EmptyGeneralAfterEntry",
                  body(422, R"({"message":"Xato.","errors":{"email":["Email band."],"general":[]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"email", {"Email band."}}, {"general", {}}},
                  "Email band."},
        ErrorCase{"EmptyGeneralFirst",
                  body(422, R"({"message":"Xato.","errors":{"general":[],"email":["Email band."]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"general", {}}, {"email", {"Email band."}}},
                  "Xato."},
        ErrorCase{
            "TextEntryDropped",
            body(422, R"({"message":"Xato.","errors":{"email":"Email band.","password":["Parol qisqa."]}})"),
            ApiErrorKind::validation,
            "Xato.",
            {{"password", {"Parol qisqa."}}},
            "Parol qisqa."},
        ErrorCase{"OtherEntryTypesDropped",
                  body(422, R"({"message":"Xato.","errors":{"a":null,"b":{"x":["y"]},"c":3,"d":["D"]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"d", {"D"}}},
                  "D"},
        ErrorCase{"ElementsInTextForm",
                  body(422, R"({"message":"Xato.","errors":{"age":[18,true,null,{"min":1},"kichik"]}})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {{"age", {"18", "true", "null", R"({"min":1})", "kichik"}}},
                  "18"},
        ErrorCase{"ErrorsNotAnObject",
                  body(422, R"({"message":"Xato.","errors":[["email","x"]]})"),
                  ApiErrorKind::validation,
                  "Xato.",
                  {},
                  "Xato."},
        ErrorCase{"ErrorsWithoutMessage",
                  body(422, R"({"errors":{"phone":["Telefon kerak."]}})"),
                  ApiErrorKind::validation,
                  "Ma'lumotlar noto'g'ri.",
                  {{"phone", {"Telefon kerak."}}},
                  "Telefon kerak."},
        ErrorCase{"ErrorsOnOtherStatuses",
                  body(409, R"({"errors":{"general":["Allaqachon bor."]}})"),
                  ApiErrorKind::conflict,
                  "Takroriy amal.",
                  {{"general", {"Allaqachon bor."}}},
                  "Allaqachon bor."}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- rules that need no HTTP ----------------------------------------------

TEST(ApiException, StatusWithoutHttpAnswerIsUnknown) {
  // Status 0 matches no mapping, so it falls back to unknown with the generic message. The kind
  // prints with an "ApiErrorKind." prefix.
  ApiException e = ApiClient::_fromResponse(0, Json());
  EXPECT_EQ(e.kind, ApiErrorKind::unknown);
  EXPECT_EQ(e.message, kGeneric);
  EXPECT_EQ(e.toString(), "ApiException(ApiErrorKind.unknown, 0): Xatolik yuz berdi.");
}

TEST(ApiException, NetworkErrorHasNoStatus) {
  // A network error carries no status, which prints as null. With no field errors, firstError
  // falls back to the message.
  ApiException e = ApiClient::networkError();
  EXPECT_EQ(e.kind, ApiErrorKind::network);
  EXPECT_FALSE(e.statusCode.has_value());
  EXPECT_EQ(e.toString(),
            "ApiException(ApiErrorKind.network, null): Internet aloqasi yo'q yoki server javob bermadi.");
  EXPECT_EQ(e.firstError(), "Internet aloqasi yo'q yoki server javob bermadi.");
}

}  // namespace
}  // namespace vm
