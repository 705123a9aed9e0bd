#pragma once
// The personnel record kept by the personnel department, and the user's last
// proposal to change it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/api/json.h"
#include "data/models/auth_user.h"

namespace vm {

struct PersonnelRecord {
  std::string fullName;
  std::optional<std::string> birthDate;
  std::optional<std::string> currentPosition;
  std::optional<std::string> positionSince;
  std::optional<OrgRef> organization;
  std::optional<std::string> residence;
  std::optional<std::string> updatedAt;
  // Every other key holding a non-empty text, in the answer's order.
  std::vector<std::pair<std::string, std::string>> extra;

  static PersonnelRecord fromJson(const Json& json);
};

struct PendingChange {
  std::string status = "pending";  // "pending", "approved", "rejected" or anything the service sends
  std::string changes;             // the proposed changes as one line of text
  std::optional<std::string> rejectionReason;

  static PendingChange fromJson(const Json& json);
  // A text as it is; any other value written compactly ({phone: 123}).
  static std::string changesText(const Json& value);
};

struct RecordData {
  std::optional<PersonnelRecord> record;
  std::optional<PendingChange> pendingChange;
  std::vector<std::string> editableFields;

  static RecordData fromJson(const Json& json);
};

}  // namespace vm
