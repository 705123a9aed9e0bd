/*
 * Keeps one session's pending answers in a JSON file that is read lazily, once, and rewritten
 * whole after every change. entries, add and remove all call read first, so what the file held is
 * merged before any change. clear skips reading because it discards everything. write deletes the
 * file when no entry is left; otherwise it stores the version, session, owner and answers.
 * written_ records whether the last change reached the disk.
 */
#include "data/api/answer_journal.h"

#include <glib.h>
#include <glib/gstdio.h>

#include <algorithm>
#include <memory>

#include "data/api/json.h"

namespace vm {

namespace {
constexpr int kJournalVersion = 1;
// A journal holds at most one answer per question: anything this large is not one.
constexpr gsize kMaxJournalBytes = 1 << 20;

// A missing key and a non-integer value both give nullopt, so a string or fractional id makes the
// whole entry unreadable.
std::optional<int64_t> journalInteger(const Json& j, const char* key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return std::nullopt;
  return it->get<int64_t>();
}

bool readJournalEntry(const Json& a, AnswerJournal::Entry& e) {
  auto q = journalInteger(a, "question_id");
  auto o = journalInteger(a, "option_id");
  auto n = journalInteger(a, "serial");
  // Only the serial must be non-negative, since it becomes unsigned; the ids may be any integer.
  if (!q || !o || !n || *n < 0) return false;
  e = {*q, *o, uint64_t(*n)};
  return true;
}
}  // namespace

std::string AnswerJournal::defaultFolder() {
  gchar* p = g_build_filename(g_get_user_state_dir(), "com.velmora.velmora", "answers", nullptr);
  std::string s(p);
  g_free(p);
  return s;
}

AnswerJournal::AnswerJournal(std::string folder, int64_t sessionId, std::string owner)
    : folder_(std::move(folder)), sessionId_(sessionId), owner_(std::move(owner)) {}

std::string AnswerJournal::path() const {
  gchar* p = g_build_filename(folder_.c_str(), ("session-" + std::to_string(sessionId_) + ".json").c_str(), nullptr);
  std::string s(p);
  g_free(p);
  return s;
}

const std::vector<AnswerJournal::Entry>& AnswerJournal::entries() {
  read();
  return entries_;
}

void AnswerJournal::read() {
  // read_ is set before the file is opened, so a missing or rejected file is not tried again on
  // later calls.
  if (read_) return;
  read_ = true;
  const std::string file = path();
  gchar* data = nullptr;
  gsize len = 0;
  if (!g_file_get_contents(file.c_str(), &data, &len, nullptr)) return;  // none left
  std::unique_ptr<gchar, decltype(&g_free)> guard(data, g_free);
  std::vector<Entry> found;
  bool sound = false;
  if (len <= kMaxJournalBytes) {
    // No exception is thrown here: text that fails to parse is not an object, so it fails the
    // check below.
    Json j = Json::parse(data, data + len, nullptr, false);
    // Every identity field must match: version 1, this session's id and this owner as a string.
    sound = j.is_object() && journalInteger(j, "version") == kJournalVersion &&
            journalInteger(j, "session_id") == sessionId_ && j.contains("owner") && j["owner"].is_string() &&
            j["owner"].get<std::string>() == owner_ && j.contains("answers") && j["answers"].is_array();
    if (sound) {
      for (const auto& a : j["answers"]) {
        Entry e;
        // One malformed entry stops the loop and condemns the whole file, rather than keeping only
        // part of it.
        sound = a.is_object() && readJournalEntry(a, e);
        if (!sound) break;
        found.push_back(e);
      }
    }
  }
  if (!sound) {
    // Damaged, or another session's or account's: nothing in it can be sent here.
    g_unlink(file.c_str());
    return;
  }
  entries_ = std::move(found);
  // Serials continue above the highest one stored: stored serials 3 and 7 make the next add return
  // 8.
  for (const auto& e : entries_) serial_ = std::max(serial_, e.serial);
}

uint64_t AnswerJournal::add(int64_t questionId, int64_t optionId) {
  read();
  // The earlier entry for the question is removed, and the new one is appended with the next
  // serial. This keeps one entry per question and keeps the list oldest first.
  std::erase_if(entries_, [&](const Entry& e) { return e.questionId == questionId; });
  entries_.push_back({questionId, optionId, ++serial_});
  write();
  return serial_;
}

void AnswerJournal::remove(uint64_t serial) {
  read();
  // Only a removal that matched an entry rewrites the file; an unknown serial leaves the disk
  // untouched.
  if (std::erase_if(entries_, [&](const Entry& e) { return e.serial == serial; }) > 0) write();
}

void AnswerJournal::clear() {
  // Marking the file as read means a file left behind by a failed unlink is not loaded back later.
  read_ = true;
  entries_.clear();
  write();
}

void AnswerJournal::write() {
  const std::string file = path();
  if (entries_.empty()) {
    // This counts as written if the unlink succeeded, or if no file is there, for example when
    // none was ever written.
    written_ = g_unlink(file.c_str()) == 0 || !g_file_test(file.c_str(), G_FILE_TEST_EXISTS);
    return;
  }
  Json answers = Json::array();
  for (const auto& e : entries_)
    answers.push_back({{"question_id", e.questionId}, {"option_id", e.optionId}, {"serial", e.serial}});
  const std::string text =
      Json{{"version", kJournalVersion}, {"session_id", sessionId_}, {"owner", owner_}, {"answers", answers}}.dump();
  // The flag is reset before the folder is made, so a failure there reports this change as not
  // written.
  written_ = false;
  if (g_mkdir_with_parents(folder_.c_str(), 0700) != 0) return;
  // The mode is set again because making the folders leaves an existing folder's permissions as
  // they were.
  g_chmod(folder_.c_str(), 0700);
  // Written beside the file and renamed over it, so a crash leaves the old or the new one whole.
  written_ = g_file_set_contents_full(file.c_str(), text.data(), gssize(text.size()), G_FILE_SET_CONTENTS_CONSISTENT,
                                      0600, nullptr);
  if (written_) g_chmod(file.c_str(), 0600);
}

}  // namespace vm
