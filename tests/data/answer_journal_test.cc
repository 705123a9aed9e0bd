// The answer journal on disk: what it keeps, how it writes, and what it
// refuses to read.

#include <gtest/gtest.h>
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "data/api/answer_journal.h"
#include "support/temp_dir.h"

namespace vm::test {
namespace {

using Entries = std::vector<AnswerJournal::Entry>;

// The journal keeps one entry per question. Adding 101 again replaces its earlier choice and moves
// it to the end, so after serials 1, 2 and 3 it holds {102,1021,2} then {101,1012,3}. A new
// journal on the same folder, session and owner reads these back.
TEST(AnswerJournal, KeepsTheLatestChoiceOfEachQuestionAcrossRuns) {
  TempDir dir;
  // The folder and its parents do not exist yet; the first add still writes successfully.
  const std::string folder = dir.file("state/com.velmora.velmora/answers");
  {
    AnswerJournal j(folder, 9, "egasi");
    EXPECT_TRUE(j.entries().empty());
    EXPECT_EQ(j.add(101, 1011), 1u);
    EXPECT_EQ(j.add(102, 1021), 2u);
    EXPECT_EQ(j.add(101, 1012), 3u);
    EXPECT_TRUE(j.written());
  }
  AnswerJournal again(folder, 9, "egasi");
  EXPECT_EQ(again.entries(), (Entries{{102, 1021, 2}, {101, 1012, 3}}));
  EXPECT_EQ(again.add(103, 1031), 4u) << "serials go on from what was read";
  // remove takes a serial, not a question id, so removing serial 2 drops question 102's entry.
  again.remove(2);
  again.remove(2);  // twice changes nothing
  EXPECT_EQ(AnswerJournal(folder, 9, "egasi").entries(), (Entries{{101, 1012, 3}, {103, 1031, 4}}));
  // Another session's journal is another file.
  EXPECT_TRUE(AnswerJournal(folder, 10, "egasi").entries().empty());
  // Only session 9 added anything, so reading the session-10 journal left no file behind.
  EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"session-9.json"});
}

// The folder gets mode 0700 and the file 0600. The file is deleted once removals or clear leave
// the journal empty, rather than kept holding an empty list.
TEST(AnswerJournal, OwnerOnlyWrittenWholeAndGoneWhenEmpty) {
  TempDir dir;
  const std::string folder = dir.file("answers");
  AnswerJournal j(folder, 9, "egasi");
  j.add(101, 1011);
  j.add(102, 1021);
  struct stat st {};
  ASSERT_EQ(::stat(folder.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat(j.path().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Written beside and renamed: nothing else is left in the folder.
  EXPECT_EQ(entriesOf(folder), std::vector<std::string>{"session-9.json"});
  j.remove(1);
  j.remove(2);
  EXPECT_TRUE(entriesOf(folder).empty());
  j.add(101, 1011);
  j.clear();
  EXPECT_TRUE(entriesOf(folder).empty());
  EXPECT_TRUE(AnswerJournal(folder, 9, "egasi").entries().empty());
}

// Each case writes bad text where the journal reads. Reading gives no entries and deletes the
// file, even when the text is well-formed but belongs to another version, session or owner. The
// same goes for an answer missing option_id, a negative serial, and valid text behind megabytes of
// padding.
TEST(AnswerJournal, UnreadableOrForeignFilesAreRemoved) {
  TempDir dir;
  const std::string folder = dir.file("answers");
  const std::string good =
      R"({"version": 1, "session_id": 9, "owner": "egasi", "answers": [{"question_id": 1, "option_id": 2, "serial": 1}]})";
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() / 2)},
      {"not an object", "[1, 2, 3]"},
      {"another version", R"({"version": 2, "session_id": 9, "owner": "egasi", "answers": []})"},
      {"another session", R"({"version": 1, "session_id": 8, "owner": "egasi", "answers": []})"},
      {"another owner", R"({"version": 1, "session_id": 9, "owner": "boshqa", "answers": []})"},
      {"no owner", R"({"version": 1, "session_id": 9, "answers": []})"},
      {"answers not a list", R"({"version": 1, "session_id": 9, "owner": "egasi", "answers": {}})"},
      {"an answer without its option",
       R"({"version": 1, "session_id": 9, "owner": "egasi", "answers": [{"question_id": 1, "serial": 1}]})"},
      {"a negative serial",
       R"({"version": 1, "session_id": 9, "owner": "egasi", "answers": [{"question_id": 1, "option_id": 2, "serial": -1}]})"},
      {"far too large", std::string(2 << 20, ' ') + good},
  };
  // The folder must exist before g_file_set_contents can place a file in it.
  ASSERT_EQ(g_mkdir_with_parents(folder.c_str(), 0700), 0);
  for (const auto& [what, text] : cases) {
    // A fresh journal per case reads only the file written for that case.
    AnswerJournal j(folder, 9, "egasi");
    ASSERT_TRUE(g_file_set_contents(j.path().c_str(), text.data(), gssize(text.size()), nullptr));
    EXPECT_TRUE(j.entries().empty()) << what;
    EXPECT_FALSE(g_file_test(j.path().c_str(), G_FILE_TEST_EXISTS)) << what;
  }
  AnswerJournal j(folder, 9, "egasi");
  ASSERT_TRUE(g_file_set_contents(j.path().c_str(), good.data(), gssize(good.size()), nullptr));
  // Valid text at the same path still reads, so the removals above come from the content and not
  // from the path.
  EXPECT_EQ(j.entries(), (Entries{{1, 2, 1}}));
}

// When nothing can be written, add still hands out serials and keeps entries in memory, and
// written() reports false instead of anything throwing.
TEST(AnswerJournal, AFolderThatCannotBeWrittenLosesNothingElse) {
  TempDir dir;
  const std::string locked = dir.file("locked");
  ASSERT_EQ(g_mkdir(locked.c_str(), 0500), 0);
  // Under rights that ignore the 0500 mode the write would succeed, so the test cannot show the
  // failure and is skipped.
  if (::access(locked.c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder modes";
  AnswerJournal j(locked + "/answers", 9, "egasi");
  EXPECT_EQ(j.add(101, 1011), 1u);
  EXPECT_FALSE(j.written());
  EXPECT_EQ(j.entries(), (Entries{{101, 1011, 1}}));  // still known in memory
  j.remove(1);
  // Write access is given back so the temporary folder can be deleted afterwards.
  g_chmod(locked.c_str(), 0700);
}

}  // namespace
}  // namespace vm::test
