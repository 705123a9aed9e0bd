#pragma once
// The chosen answers of one test session that the service may not have yet,
// kept on disk so that a crash or a closed window loses none of them.
//
// One small file per session in the user's state folder, readable by its
// owner only and replaced whole (written beside it, then renamed) at every
// change. It names its session and its owner; a file that cannot be read, or
// that belongs to another session or account, is removed and counts as empty.
// The file goes once no answer is left in it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vm {

class AnswerJournal {
 public:
  struct Entry {
    int64_t questionId = 0;
    int64_t optionId = 0;
    uint64_t serial = 0;  // names the entry within its journal
    bool operator==(const Entry&) const = default;
  };

  // $XDG_STATE_HOME/com.velmora.velmora/answers (~/.local/state without it).
  static std::string defaultFolder();

  // `owner` is an opaque name of whom the answers belong to.
  AnswerJournal(std::string folder, int64_t sessionId, std::string owner);

  // What an earlier run left, oldest first. Reads the file once; a damaged
  // or foreign file is removed.
  const std::vector<Entry>& entries();
  // Keeps a choice before it is sent; an earlier one for the same question
  // goes. Returns the entry's serial.
  uint64_t add(int64_t questionId, int64_t optionId);
  // The service has the entry's answer, or refused it for good.
  void remove(uint64_t serial);
  // The session is over: nothing is kept.
  void clear();

  std::string path() const;
  // Whether the last change reached the disk (the test goes on either way).
  bool written() const { return written_; }

 private:
  void read();
  void write();

  std::string folder_;
  int64_t sessionId_;
  std::string owner_;
  bool read_ = false;
  bool written_ = true;
  std::vector<Entry> entries_;
  uint64_t serial_ = 0;
};

}  // namespace vm
