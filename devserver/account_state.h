#pragma once
// The demo's signed-in devices, push registrations and personnel records.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "router.h"

namespace devserver {

// A device other than the one making the request.
struct OtherDevice {
  Json id;  // the service sends numbers and texts alike
  std::string name;
  std::string lastUsedAt;
};

struct RecordProposal {
  int64_t id = 0;
  std::string status;  // pending, approved, rejected
  Json changes;
  std::string comment;
  std::optional<std::string> rejectionReason;
  std::string createdAt;
  std::optional<std::string> reviewedAt;
};

struct PersonnelFile {
  Json record;  // the record object as the service sends it
  std::vector<std::string> editable;
  std::optional<RecordProposal> proposal;
};

struct AccountState {
  std::map<int64_t, std::vector<OtherDevice>> otherDevices;
  // The push token each user registered last; absent when switched off.
  std::map<int64_t, std::string> pushTokens;
  // Users without an entry have no record at all.
  std::map<int64_t, PersonnelFile> records;
  int64_t proposalSerial = 40;
};

AccountState seedAccountState();

}  // namespace devserver
