/*
 * Fuzz target that feeds an answer body through the client's 200-status JSON handling and then
 * through one operation's model reading. The first line names the operation from the readers()
 * table, and an unknown or missing name falls back to an entry picked by the first byte. ReadError
 * is the only failure swallowed, so any other exception escapes and is reported.
 */
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/api/api_client.h"
#include "data/models/reading.h"
#include "data/repositories/velmora_repository.h"
#include "targets.h"

namespace vm::fuzz {

namespace {

// Pairs an operation name with code that reads its answer the way the repository does, discarding
// the result.
struct Reader {
  const char* operation;
  std::function<void(const Json&)> read;
};

// Reads each entry of the list under key through R::fromJson.
template <typename R>
void listUnder(const Json& answer, const char* key) {
  (void)_list(answer, key, [](const Json& j) { return R::fromJson(j); });
}

// How each operation takes its answer: the whole answer, a list or a record
// under a key.
const std::vector<Reader>& readers() {
  // Built once on first use; the order of the entries decides which reader a given first byte
  // selects.
  static const std::vector<Reader> all = {
      {"appConfig", [](const Json& a) { AppConfigData::fromJson(a); }},
      {"me", [](const Json& a) { AuthUser::fromJson(read::requiredObject(a, "user")); }},
      {"login",
       [](const Json& a) {
         read::requiredText(a, "token");
         read::text(a, "expires_at");
         AuthUser::fromJson(read::requiredObject(a, "user"));
       }},
      {"contests", [](const Json& a) { listUnder<Contest>(a, "contests"); }},
      {"startContest", [](const Json& a) { TestSession::fromJson(read::requiredObject(a, "session")); }},
      {"sessionQuestions", [](const Json& a) { SessionQuestions::fromJson(a); }},
      {"results", [](const Json& a) { listUnder<SessionSummary>(a, "data"); }},
      {"result", [](const Json& a) { ResultDetail::fromJson(a); }},
      {"aiAnalyze", [](const Json& a) { AiAnalysis::fromJson(a); }},
      {"certificates", [](const Json& a) { listUnder<Certificate>(a, "data"); }},
      {"dashboard", [](const Json& a) { DashboardData::fromJson(a); }},
      {"unreadCount", [](const Json& a) { read::integer(read::asObject(a, "answer"), "unread_count"); }},
      {"attendance", [](const Json& a) { AttendanceData::fromJson(a); }},
      {"checkIn", [](const Json& a) { AttendanceDay::fromJson(read::requiredObject(a, "today")); }},
      {"notifications", [](const Json& a) { NotificationFeed::fromJson(a); }},
      {"supportMessages", [](const Json& a) { listUnder<SupportMessage>(a, "messages"); }},
      {"sendSupportMessage", [](const Json& a) { SupportMessage::fromJson(read::requiredObject(a, "message")); }},
      {"aiChat",
       [](const Json& a) {
         read::text(read::asObject(a, "answer"), "reply");
         read::text(a, "error");
       }},
      {"sessions", [](const Json& a) { listUnder<DeviceSession>(a, "sessions"); }},
      {"record", [](const Json& a) { RecordData::fromJson(a); }},
      {"proposeRecordChange",
       [](const Json& a) { PendingChange::fromJson(read::requiredObject(a, "pending_change")); }},
      {"profile",
       [](const Json& a) {
         // What the form sends back must read as what it holds.
         CvProfile p = CvProfile::fromJson(a);
         // The profile is written back out and read again, so toJson output must itself be
         // readable by fromJson.
         Json sent = p.toJson();
         (void)sent.dump();
         CvProfile::fromJson(sent);
       }},
      {"enhanceCv", [](const Json& a) { CvEnhancement::fromJson(a); }},
      {"organizations", [](const Json& a) { _refs(a); }},
  };
  return all;
}

}  // namespace

void readAnswer(const uint8_t* data, size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  size_t newline = input.find('\n');
  // With no newline the name is empty and the whole input is the body.
  std::string_view name = input.substr(0, newline == std::string_view::npos ? 0 : newline);
  std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
  const auto& all = readers();
  // Default pick by first byte: 0x61 is 97, and 97 % 24 = 1 selects the second entry; an empty
  // input takes the first.
  const Reader* reader = &all[size ? data[0] % all.size() : 0];
  // An exact name match overrides the byte-based pick.
  for (const auto& r : all)
    if (name == r.operation) reader = &r;
  try {
    // Always status 200, so only the reading path is exercised and not the error path.
    Json answer = ApiClient::_jsonAnswer(200, std::vector<uint8_t>(body.begin(), body.end()));
    reader->read(answer);
  } catch (const ReadError&) {
    // An unreadable answer is an expected outcome.
  }
}

}  // namespace vm::fuzz
