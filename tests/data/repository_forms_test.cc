// The four ways a repository operation takes the service's answer, over HTTP.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/models/reading.h"
#include "data/repositories/api_repository.h"
#include "support/api_harness.h"
#include "support/wait_for.h"

namespace vm {

// Named, not file-local: the coroutine frames instantiated for it would otherwise
// be types with linkage holding one without.
namespace repository_forms {
// Drives the four helpers through which ApiRepository operations turn an HTTP answer into a
// result. wholeRecord reads the whole answer as one record, listUnder reads an array under a key,
// recordUnder reads an object under a key, and noResult ignores the body. Item is a minimal record
// that needs an integer id. Each test scripts one GET answer for /x, hands the client's pending
// JSON task to a helper and waits for the outcome. HTTP failures must reach the caller unchanged
// whichever helper is used.
struct Item {
  int64_t id;
  // Throws ReadError unless the JSON is an object with an integer id, which is how the tests tell
  // readable answers from unreadable ones.
  static Item fromJson(const Json& json) { return Item{read::requiredInteger(read::asObject(json, "item"), "id")}; }
};
}  // namespace repository_forms

namespace {

using repository_forms::Item;
using test::ApiHarness;
using test::ScriptedResponse;

// The helpers are for operations; a test reaches them through a subclass.
class FormsRepository : public ApiRepository {
 public:
  using ApiRepository::ApiRepository;
  using ApiRepository::listUnder;
  using ApiRepository::noResult;
  using ApiRepository::recordUnder;
  using ApiRepository::wholeRecord;
};

// Reduces records to their ids so results compare as a plain vector.
std::vector<int64_t> ids(const std::vector<Item>& items) {
  std::vector<int64_t> out;
  for (const auto& i : items) out.push_back(i.id);
  return out;
}

class RepositoryForms : public ::testing::Test {
 protected:
  ApiHarness h;
  FormsRepository repo{h.client};

  // Registers the answer for GET /x and starts the request, returning the task for a helper to
  // consume. Each call replaces the previous answer.
  Task<Json> answering(ScriptedResponse r) {
    h.server.on("GET", ApiHarness::api("/x"), std::move(r));
    return h.client.getJson("/x");
  }
};

TEST_F(RepositoryForms, WholeRecordReadsTheAnswer) {
  EXPECT_EQ(test::waitFor(repo.wholeRecord<Item>(answering(ScriptedResponse::json(200, {{"id", 7}, {"x", 1}})))).id,
            7);
  // A bare array answer is {"data": [...]}, which is no Item.
  test::waitForError<ReadError>(
      repo.wholeRecord<Item>(answering(ScriptedResponse::json(200, Json::parse(R"([{"id":7}])")))));
}

struct ListCase {
  const char* name;
  const char* answer;
  const char* key;
  std::vector<int64_t> expected;
};

// Mixing the fixture with a parameter gives each list case its own harness and repository.
class ListUnder : public RepositoryForms, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListUnder, ReadsTheObjectsInTheArray) {
  const ListCase& c = GetParam();
  // The body is sent raw, so malformed text such as the HTML case reaches the reader exactly as
  // written.
  auto answer = ScriptedResponse::raw(200, c.answer, "application/json");
  EXPECT_EQ(ids(test::waitFor(repo.listUnder<Item>(answering(answer), c.key))), c.expected);
}

// A bare array answer reads under data. Anything under the key that is not an array gives an empty
// list, and so does an unparseable body. That includes a JSON string holding array text.
INSTANTIATE_TEST_SUITE_P(
    RepositoryForms, ListUnder,
    ::testing::Values(ListCase{"InOrderSkippingOthers", R"({"items":[{"id":3},2,"x",null,[],{"id":1},{"id":2}]})",
                               "items", {3, 1, 2}},
                      ListCase{"BareArrayUnderData", R"([{"id":4},{"id":5}])", "data", {4, 5}},
                      ListCase{"Empty", R"({"items":[]})", "items", {}},
                      ListCase{"KeyMissing", R"({"data":[{"id":1}]})", "items", {}},
                      ListCase{"KeyNull", R"({"items":null})", "items", {}},
                      ListCase{"KeyObject", R"({"items":{"id":1}})", "items", {}},
                      ListCase{"KeyText", R"({"items":"[{\"id\":1}]"})", "items", {}},
                      ListCase{"NotJson", R"(<html></html>)", "items", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RepositoryForms, ListUnderTakesAnyReader) {
  // The third argument stands in for Item::fromJson, so any callable from an object to a value can
  // read the elements.
  auto names = test::waitFor(repo.listUnder(
      answering(ScriptedResponse::json(200, Json::parse(R"({"rows":[{"n":"a"},{"n":"b"}]})"))), "rows",
      [](const Json& o) { return read::requiredText(o, "n"); }));
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
}

TEST_F(RepositoryForms, ListUnderFailsOnAnUnreadableElement) {
  // The second element has no id, so its reader throws and the whole list fails rather than
  // dropping that element.
  test::waitForError<ReadError>(
      repo.listUnder<Item>(answering(ScriptedResponse::json(200, Json::parse(R"({"items":[{"id":1},{}]})"))),
                           "items"));
}

TEST_F(RepositoryForms, RecordUnderReadsTheObjectThere) {
  auto answer = ScriptedResponse::json(200, Json::parse(R"({"item":{"id":9},"id":1})"));
  // The top-level id 1 is ignored; only the object under item is read, which gives 9.
  EXPECT_EQ(test::waitFor(repo.recordUnder<Item>(answering(answer), "item")).id, 9);
}

TEST_F(RepositoryForms, RecordUnderRequiresAnObject) {
  // A missing key, null, an array, a string and a bare array answer all fail, whereas listUnder
  // gives an empty list in such cases.
  for (const char* body : {R"({"id":9})", R"({"item":null})", R"({"item":[{"id":9}]})", R"({"item":"{}"})",
                           R"([{"id":9}])"}) {
    SCOPED_TRACE(body);
    test::waitForError<ReadError>(
        repo.recordUnder<Item>(answering(ScriptedResponse::raw(200, body, "application/json")), "item"));
  }
}

TEST_F(RepositoryForms, NoResultReadsNothing) {
  // A 204 with no body, an HTML page and JSON whose item is not an object all complete without
  // error.
  for (auto answer : {ScriptedResponse::noBody(204), ScriptedResponse::raw(200, "<html></html>", "text/html"),
                      ScriptedResponse::json(200, Json::parse(R"({"item":"not an object"})"))}) {
    EXPECT_NO_THROW(test::waitFor(repo.noResult(answering(answer))));
  }
}

TEST_F(RepositoryForms, FailuresPassThroughUnchanged) {
  // A 422 with a message and field errors must come out of each helper as the same validation
  // ApiException, with its message and field errors intact.
  auto refused = ScriptedResponse::json(422, Json::parse(R"({"message":"Yo'q","errors":{"item":["Kerak."]}})"));
  auto expectRefused = [](const ApiException& e) {
    EXPECT_EQ(e.kind, ApiErrorKind::validation);
    EXPECT_EQ(e.message, "Yo'q");
    EXPECT_EQ(e.errors, (FieldErrors{{"item", {"Kerak."}}}));
  };
  expectRefused(test::waitForError<ApiException>(repo.wholeRecord<Item>(answering(refused))));
  expectRefused(test::waitForError<ApiException>(repo.listUnder<Item>(answering(refused), "items")));
  expectRefused(test::waitForError<ApiException>(repo.recordUnder<Item>(answering(refused), "item")));
  expectRefused(test::waitForError<ApiException>(repo.noResult(answering(refused))));
}

}  // namespace
}  // namespace vm
