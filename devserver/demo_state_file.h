#pragma once
// The demo's changeable state (accounts, sign-ins, applications, test sessions
// and answers, results, check-ins, messages, CV and record changes) kept in one
// file, so that a restart goes on where the last run stopped.

#include <string>

#include "demo_state.h"

namespace devserver {

// The changeable part of `state` as JSON, and back. Reading throws on a
// document it cannot take whole, and then leaves `state` as it was.
Json demoStateJson(const DemoState& state);
void readDemoState(DemoState& state, const Json& saved);

class DemoStateFile {
 public:
  explicit DemoStateFile(std::string path);

  // $XDG_STATE_HOME (else ~/.local/state)/velmora-devserver/state.json
  static std::string defaultPath();
  const std::string& path() const { return path_; }

  // Takes the saved state into `state`. With `reset`, or without a file, the
  // demo starts fresh; a file that cannot be read is set aside (renamed with
  // ".damaged") with a warning, and the demo starts fresh too.
  void load(DemoState& state, bool reset);
  // Writes the state when it differs from what was written last, atomically
  // (a whole new file replaces the old) and readable by its owner only.
  void save(const DemoState& state);

 private:
  std::string path_;
  std::string written_;
};

}  // namespace devserver
