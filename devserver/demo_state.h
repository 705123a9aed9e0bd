#pragma once
// What the demo service knows: the seeded records, and what the users changed
// since (kept across restarts by DemoStateFile). Features add their records here;
// what users can change is saved by demo_state_file.cc.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>

#include "contests_state.h"
#include "results_state.h"
#include "daily_state.h"
#include "messages_state.h"
#include "account_state.h"
#include "cv_profile_state.h"
#include "users.h"

namespace devserver {

struct DemoOptions {
  uint16_t port = 8787;
  bool updateRequired = false;  // the configuration demands a newer client
  bool updateOptional = false;  // the configuration offers a newer client
  bool flakyAnswers = false;    // every second answer request fails with 503
  int refusedQuestion = 0;      // answers to this question (from 1) of every test are refused with 409
};

// The one demo user, and a token that is signed in as them from the start.
constexpr int64_t kDemoUserId = 1;
constexpr const char* kDemoToken = "demo-token-dilnoza";

struct DemoState {
  // Sessions finished before the service started have their results too.
  DemoState() {
    for (const auto& [id, session] : contests.sessions)
      if (session.status == "completed") addSessionResult(*this, resultSeed(*contests.contest(session.contestId), session));
  }

  DemoOptions options;
  // Lines for the service's log (standard error), such as the reset links it "mails".
  std::function<void(const std::string&)> log = [](const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
  };
  // Bearer tokens the demo has issued and not yet revoked, with their user's id.
  std::map<std::string, int64_t> tokens{{kDemoToken, kDemoUserId}};
  // The demo accounts by id.
  std::map<int64_t, DemoUser> users = seedUsers();
  int tokenSerial = 0;
  ContestsState contests = seedContests();
  ResultsState results = seedResults();
  DailyState daily;
  MessagesState messages;
  AccountState account = seedAccountState();
  CvProfileState cvProfiles = seedCvProfiles();
};

}  // namespace devserver
