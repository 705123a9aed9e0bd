/*
 * Saves and restores the changeable part of DemoState as one JSON document. DEMO_JSON gives each
 * record type field-by-field to_json and from_json. forEachSavedPart lists the saved parts once
 * for both directions, while demoStateJson and readDemoState add today's check-ins and pending
 * staff replies by hand. DemoStateFile ties this to a file: main loads it once at start and saves
 * it from the server's after-each hook and again on exit. written_ holds the last text known to be
 * on disk, so an unchanged state is not rewritten.
 */
#include "demo_state_file.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <cstdio>
#include <optional>
#include <stdexcept>

namespace nlohmann {
// Absent values are written as null.
template <typename T>
struct adl_serializer<std::optional<T>> {
  template <typename J>
  static void to_json(J& j, const std::optional<T>& v) {
    // An empty optional becomes JSON null and null reads back as empty, so fields such as checkIn
    // or workedHours round-trip.
    if (v)
      j = *v;
    else
      j = nullptr;
  }
  template <typename J>
  static void from_json(const J& j, std::optional<T>& v) {
    if (j.is_null())
      v.reset();
    else
      v = j.template get<T>();
  }
};
}  // namespace nlohmann

namespace devserver {

namespace {

// The shape of file this program writes; any other is set aside.
constexpr int kFormat = 1;

template <typename T>
void readInto(const Json& j, const char* key, T& out) {
  // at() throws on a missing key, so a document lacking any saved part or field is rejected whole.
  out = j.at(key).template get<T>();
}
// A Json member is taken as it stands, without conversion.
void readInto(const Json& j, const char* key, Json& out) { out = j.at(key); }

}  // namespace

#define DEMO_FIELD_TO(f) j[#f] = t.f;
#define DEMO_FIELD_FROM(f) readInto(j, #f, t.f);
// Each listed member is written and read under its own name, and reading goes through readInto. A
// member left out of a list keeps its default after loading.
#define DEMO_JSON(Type, ...)                                                                                     \
  void to_json(Json& j, const Type& t) { NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DEMO_FIELD_TO, __VA_ARGS__)) } \
  void from_json(const Json& j, Type& t) { NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(DEMO_FIELD_FROM, __VA_ARGS__)) }

// These lists decide which members of each record survive a restart.
DEMO_JSON(DemoUser, id, username, email, password, name, phone, position, organizationId, organization, profileStatus,
          passwordChangeRequired, faceRegistered, unreadNotifications, profileRejectionReason)
DEMO_JSON(DemoApplication, status, appliedAtUs, approvesBySelf)
DEMO_JSON(DemoSession, id, contestId, userId, status, startedAt, expiresAt, finishedAt, answers)
DEMO_JSON(FinishedSession, sessionId, contestId, userId, contestTitle, finishedAt, answers, questionCount, answersCount,
          correctAnswersCount, percentage, grade, gradeLabel)
DEMO_JSON(DemoResult, userId, session, indicatorScores, oralAnswers, benchmark, objection, analysis)
DEMO_JSON(DemoCertificate, userId, record, emptyPdf)
DEMO_JSON(DemoDay, id, iso, date, dayName, checkIn, checkOut, status, statusLabel, workedHours, faceVerified)
DEMO_JSON(DemoNotification, id, type, title, body, readAt, createdAt)
DEMO_JSON(SupportEntry, id, senderType, senderName, body, createdAt)
DEMO_JSON(OtherDevice, id, name, lastUsedAt)
DEMO_JSON(RecordProposal, id, status, changes, comment, rejectionReason, createdAt, reviewedAt)
DEMO_JSON(PersonnelFile, record, editable, proposal)

#undef DEMO_JSON
#undef DEMO_FIELD_FROM
#undef DEMO_FIELD_TO

// Uploaded files go in as base64 text.
void to_json(Json& j, const DemoDocument& d) {
  // Base64 keeps arbitrary bytes inside a JSON string. The GLib buffer is freed once it has been
  // copied.
  gchar* data = g_base64_encode(d.bytes.data(), d.bytes.size());
  j = Json{{"fileName", d.fileName}, {"bytes", data}};
  g_free(data);
}

void from_json(const Json& j, DemoDocument& d) {
  d.fileName = j.at("fileName").get<std::string>();
  gsize n = 0;
  // n receives the decoded length, which bounds the copy.
  guchar* data = g_base64_decode(j.at("bytes").get<std::string>().c_str(), &n);
  d.bytes.assign(data, data + n);
  g_free(data);
}

namespace {

// Calls f(key, part of each state given) for every part saved as it is; the
// attendance of today and the staff's owed answers are saved apart.
template <typename F, typename... S>
void forEachSavedPart(F&& f, S&... s) {
  // Given one state, f sees each part of it. Given two, f sees the same part of both, which is how
  // readDemoState moves parts across. A part added here is both saved and loaded, as long as its
  // type converts to JSON.
  f("tokens", s.tokens...);
  f("tokenSerial", s.tokenSerial...);
  f("users", s.users...);
  f("applications", s.contests.applications...);
  f("sessions", s.contests.sessions...);
  f("finished", s.contests.finished...);
  f("sessionSerial", s.contests.sessionSerial...);
  f("results", s.results.results...);
  f("certificates", s.results.certificates...);
  f("nextCertificateId", s.results.nextCertificateId...);
  f("notifications", s.messages.feeds...);
  f("notificationArrived", s.messages.arrived...);
  f("conversations", s.messages.conversations...);
  f("nextSupportId", s.messages.nextSupportId...);
  f("nextNotificationId", s.messages.nextNotificationId...);
  f("otherDevices", s.account.otherDevices...);
  f("pushTokens", s.account.pushTokens...);
  f("records", s.account.records...);
  f("proposalSerial", s.account.proposalSerial...);
  f("cvProfiles", s.cvProfiles.profiles...);
  f("documents", s.cvProfiles.documents...);
}

}  // namespace

Json demoStateJson(const DemoState& s) {
  // The format number lets readDemoState refuse documents of another shape.
  Json j{{"format", kFormat}};
  forEachSavedPart([&j](const char* key, const auto& part) { j[key] = part; }, s);
  Json today = Json::object();
  for (const auto& [user, a] : s.daily.attendance)
    if (a.today) today[std::to_string(user)] = *a.today;
  j["today"] = today;
  std::map<int64_t, std::vector<SupportEntry>> replies;
  for (const auto& [user, pending] : s.messages.pendingReplies)
    for (const auto& [at, entry] : pending) replies[user].push_back(entry);
  j["pendingReplies"] = replies;
  return j;
}

void readDemoState(DemoState& s, const Json& j) {
  if (!j.is_object() || j.value("format", 0) != kFormat) throw std::runtime_error("not a state this demo writes");
  // Everything is read before anything is taken, so a bad document changes nothing.
  DemoState r;
  // r starts as a freshly seeded state, and everything is read into r first.
  forEachSavedPart([&j](const char* key, auto& part) { readInto(j, key, part); }, r);
  std::map<std::string, DemoDay> today;
  readInto(j, "today", today);
  // stoll throws on a key that is not a number. of() creates a record for a user missing from the
  // seed, so that user's check-in is kept too.
  for (const auto& [user, day] : today) r.daily.of(std::stoll(user)).today = day;
  std::map<int64_t, std::vector<SupportEntry>> replies;
  readInto(j, "pendingReplies", replies);
  // Answers the staff owed are due at once.
  for (auto& [user, entries] : replies)
    for (auto& e : entries) r.messages.pendingReplies[user].emplace_back(Clock::now(), std::move(e));

  // Reached only when every read has succeeded. Each saved part of s then takes r's value.
  forEachSavedPart([](const char*, auto& into, auto& read) { into = std::move(read); }, s, r);
  // daily and pendingReplies are moved whole, since r holds the restored check-ins and the replies
  // with their new due times.
  s.daily = std::move(r.daily);
  s.messages.pendingReplies = std::move(r.messages.pendingReplies);
}

DemoStateFile::DemoStateFile(std::string path) : path_(std::move(path)) {}

std::string DemoStateFile::defaultPath() {
  gchar* p = g_build_filename(g_get_user_state_dir(), "velmora-devserver", "state.json", nullptr);
  std::string out(p);
  g_free(p);
  return out;
}

void DemoStateFile::load(DemoState& state, bool reset) {
  if (reset) {
    // With reset the file is removed and state keeps its seeded values.
    g_remove(path_.c_str());
    return;
  }
  gchar* text = nullptr;
  gsize size = 0;
  GError* err = nullptr;
  std::string why;
  if (g_file_get_contents(path_.c_str(), &text, &size, &err)) {
    try {
      readDemoState(state, Json::parse(text, text + size));
      // Reached only after a successful read. The text is remembered so that save can skip writing
      // while nothing has changed.
      written_.assign(text, size);
    } catch (const std::exception& e) {
      why = e.what();
    }
    g_free(text);
  } else {
    // A missing file means nothing was saved yet and raises no warning; any other read error does.
    const bool nothingSaved = g_error_matches(err, G_FILE_ERROR, G_FILE_ERROR_NOENT);
    if (!nothingSaved) why = err->message;
    g_clear_error(&err);
  }
  // why is set only by a failed read or parse.
  if (why.empty()) return;
  // The next save would replace the file: it goes aside first, or the demo
  // says it cannot keep it.
  const std::string aside = path_ + ".damaged";
  if (g_rename(path_.c_str(), aside.c_str()) == 0)
    std::fprintf(stderr,
                 "velmora-devserver: warning: cannot read the saved state %s (%s); it is set aside as %s and the "
                 "demo starts fresh\n",
                 path_.c_str(), why.c_str(), aside.c_str());
  else
    std::fprintf(stderr,
                 "velmora-devserver: warning: cannot read the saved state %s (%s) nor set it aside; the demo starts "
                 "fresh and its next save replaces it\n",
                 path_.c_str(), why.c_str());
}

void DemoStateFile::save(const DemoState& state) {
  std::string text = demoStateJson(state).dump();
  // Skips the disk when the text matches what was last loaded or written.
  if (text == written_) return;
  gchar* dir = g_path_get_dirname(path_.c_str());
  // Creates the state directory on the first save, open to its owner only (0700).
  g_mkdir_with_parents(dir, 0700);
  g_free(dir);
  GError* err = nullptr;
  // A new file takes the old one's place whole, so a crash mid-write leaves the old one.
  if (!g_file_set_contents_full(path_.c_str(), text.data(), gssize(text.size()), G_FILE_SET_CONTENTS_CONSISTENT, 0600,
                                &err)) {
    // written_ is left as it was, so the next save tries again.
    std::fprintf(stderr, "velmora-devserver: cannot save the state to %s: %s\n", path_.c_str(), err->message);
    g_clear_error(&err);
    return;
  }
  written_ = std::move(text);
}

}  // namespace devserver
