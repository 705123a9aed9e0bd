#pragma once
// The employee's CV profile, its work history and the reference lists the form
// picks from. The form edits a working copy in place and sends it back whole.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/api/json.h"
#include "data/models/profile_status.h"

namespace vm {

// One entry of a reference list (organisations, regions, districts, quarters).
struct NamedRef {
  int64_t id = 0;
  std::string name;

  static NamedRef fromJson(const Json& json);
  // Entries are the same entry when their ids match, whatever their names.
  bool operator==(const NamedRef& other) const { return id == other.id; }
};

// One former or current job.
struct WorkExperience {
  std::string org;
  std::string position;
  std::optional<int64_t> fromYear;
  std::optional<int64_t> toYear;
  bool isLeadership = false;

  static WorkExperience fromJson(const Json& json);
  Json toJson() const;
  bool operator==(const WorkExperience&) const = default;
};

struct CvProfile {
  std::string name;
  std::string email;
  std::optional<std::string> phone;
  std::optional<std::string> position;
  std::optional<std::string> birthDate;
  std::optional<std::string> gender;
  std::optional<std::string> birthPlace;
  std::optional<std::string> nationality;
  std::optional<std::string> citizenship;
  std::optional<int64_t> height;
  std::optional<int64_t> weight;
  std::optional<std::string> passportSeries;
  std::optional<std::string> passportNumber;
  std::optional<std::string> passportIssueDate;
  std::optional<std::string> passportExpireDate;
  std::optional<std::string> jshshir;
  std::optional<std::string> residenceAddress;
  std::optional<int64_t> residenceRegionId;
  std::optional<int64_t> residenceDistrictId;
  std::optional<int64_t> residenceQuarterId;
  std::optional<int64_t> organizationId;
  std::optional<std::string> eduBachelorUniversity;
  std::optional<std::string> eduBachelorSpecialty;
  std::optional<int64_t> eduBachelorGraduationYear;
  std::optional<std::string> eduBachelorDiplomaNumber;
  std::optional<std::string> eduMasterUniversity;
  std::optional<std::string> eduMasterSpecialty;
  std::optional<int64_t> eduMasterGraduationYear;
  std::optional<std::string> eduMasterDiplomaNumber;
  std::optional<std::string> eduPhdTitle;
  std::optional<std::string> eduPhdUniversity;
  std::optional<std::string> eduPhdSpecialty;
  std::optional<int64_t> eduPhdGraduationYear;
  std::optional<std::string> achievements;
  std::optional<std::string> courses;
  std::vector<std::string> languages;
  std::vector<WorkExperience> workExperiences;
  ProfileStatus profileStatus = ProfileStatus::draft;

  // The fields come from the object under "profile" when there is one, else
  // from the answer itself; the status always from the answer itself.
  static CvProfile fromJson(const Json& json);
  // Keys in the service's order; fields without a value are left out. The
  // status is the service's to set and is never sent.
  Json toJson() const;
  bool operator==(const CvProfile&) const = default;
};

// What the AI made of the achievements and courses texts.
struct CvEnhancement {
  std::string achievements;
  std::string courses;

  static CvEnhancement fromJson(const Json& json);
};

// What the AI is given to work from.
struct CvEnhanceInput {
  std::optional<std::string> achievements;
  std::optional<std::string> courses;
  std::optional<std::string> bachelorUniversity;
  std::optional<std::string> bachelorSpecialty;
  std::optional<std::string> masterUniversity;
  std::optional<std::string> masterSpecialty;
  std::vector<std::string> workExperiences;

  Json toJson() const;
};

// A reference-list answer: the array under "data", or under "sessions" when
// "data" is absent or null; objects only, in order.
std::vector<NamedRef> _refs(const Json& answer);

}  // namespace vm
