/*
 * Reads and writes the CV profile and its work history, builds the AI request and reads the
 * reference lists. One table, kOptionalFields, pairs each JSON key with a member pointer, so
 * fromJson and toJson walk the same rows in the same order. Adding a field means adding its member
 * and a table row whose pointer type matches it. Reference lists come through _refs, and each
 * entry is read by NamedRef::fromJson.
 */
#include "data/models/cv_profile.h"

#include <variant>

#include "data/models/reading.h"

namespace vm {

namespace {

using TextMember = std::optional<std::string> CvProfile::*;
using IntMember = std::optional<int64_t> CvProfile::*;

// The optional fields in the service's key order, between "email" and "languages".
struct OptionalField {
  const char* key;
  // The member pointer's type picks the alternative, and with it whether the key is read and
  // written as text or as an integer.
  std::variant<TextMember, IntMember> member;
};

// toJson writes the optional keys in this row order, after "name" and "email".
const OptionalField kOptionalFields[] = {
    {"phone", &CvProfile::phone},
    {"position", &CvProfile::position},
    {"birth_date", &CvProfile::birthDate},
    {"gender", &CvProfile::gender},
    {"birth_place", &CvProfile::birthPlace},
    {"nationality", &CvProfile::nationality},
    {"citizenship", &CvProfile::citizenship},
    {"height", &CvProfile::height},
    {"weight", &CvProfile::weight},
    {"passport_series", &CvProfile::passportSeries},
    {"passport_number", &CvProfile::passportNumber},
    {"passport_issue_date", &CvProfile::passportIssueDate},
    {"passport_expire_date", &CvProfile::passportExpireDate},
    {"jshshir", &CvProfile::jshshir},
    {"residence_address", &CvProfile::residenceAddress},
    {"residence_region_id", &CvProfile::residenceRegionId},
    {"residence_district_id", &CvProfile::residenceDistrictId},
    {"residence_quarter_id", &CvProfile::residenceQuarterId},
    {"organization_id", &CvProfile::organizationId},
    {"edu_bachelor_university", &CvProfile::eduBachelorUniversity},
    {"edu_bachelor_specialty", &CvProfile::eduBachelorSpecialty},
    {"edu_bachelor_graduation_year", &CvProfile::eduBachelorGraduationYear},
    {"edu_bachelor_diploma_number", &CvProfile::eduBachelorDiplomaNumber},
    {"edu_master_university", &CvProfile::eduMasterUniversity},
    {"edu_master_specialty", &CvProfile::eduMasterSpecialty},
    {"edu_master_graduation_year", &CvProfile::eduMasterGraduationYear},
    {"edu_master_diploma_number", &CvProfile::eduMasterDiplomaNumber},
    {"edu_phd_title", &CvProfile::eduPhdTitle},
    {"edu_phd_university", &CvProfile::eduPhdUniversity},
    {"edu_phd_specialty", &CvProfile::eduPhdSpecialty},
    {"edu_phd_graduation_year", &CvProfile::eduPhdGraduationYear},
    {"achievements", &CvProfile::achievements},
    {"courses", &CvProfile::courses},
};

// The object the profile's fields are read from.
const Json& profileFields(const Json& root) {
  const Json* inner = read::field(root, "profile");
  // When there is no "profile" key, the fields are read from the answer itself.
  if (!inner) return root;
  // A "profile" key whose value is present but not an object, such as a text, is refused rather
  // than skipped.
  if (!inner->is_object()) throw ReadError("\"profile\" is not an object");
  return *inner;
}

}  // namespace

NamedRef NamedRef::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "reference");
  // A missing id becomes 0, and since equality compares only ids, two entries without ids compare
  // equal.
  return NamedRef{_toInt(root, "id").value_or(0), read::text(root, "name", "")};
}

WorkExperience WorkExperience::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "work_experience");
  WorkExperience w;
  w.org = read::text(root, "org", "");
  w.position = read::text(root, "position", "");
  w.fromYear = _toInt(root, "from_year");
  w.toYear = _toInt(root, "to_year");
  w.isLeadership = _toBool(root, "is_leadership");
  return w;
}

Json WorkExperience::toJson() const {
  Json j = Json::object();
  j["org"] = org;
  j["position"] = position;
  // The years are written only when set, while the organisation, position and leadership flag are
  // always written, even when empty.
  if (fromYear) j["from_year"] = *fromYear;
  if (toYear) j["to_year"] = *toYear;
  j["is_leadership"] = isLeadership;
  return j;
}

CvProfile CvProfile::fromJson(const Json& json) {
  const Json& outer = read::asObject(json, "profile");
  // outer is kept because the profile status is read from it and not from the nested object.
  const Json& root = profileFields(outer);
  CvProfile p;
  p.name = read::text(root, "name", "");
  p.email = read::text(root, "email", "");
  // Each row fills its member from its key, and a missing key leaves that member unset.
  for (const auto& f : kOptionalFields) {
    if (auto* m = std::get_if<TextMember>(&f.member))
      p.*(*m) = read::text(root, f.key);
    else
      p.*(std::get<IntMember>(f.member)) = _toInt(root, f.key);
  }
  // Every element is taken through textForm, whatever its JSON type.
  if (const Json* langs = read::array(root, "languages"))
    for (const auto& l : *langs) p.languages.push_back(textForm(l));
  p.workExperiences = _list(root, "work_experiences", WorkExperience::fromJson);
  p.profileStatus = profileStatusFrom(read::text(outer, "profile_status"));
  return p;
}

Json CvProfile::toJson() const {
  Json j = Json::object();
  j["name"] = name;
  j["email"] = email;
  for (const auto& f : kOptionalFields) {
    if (auto* m = std::get_if<TextMember>(&f.member)) {
      // An unset optional writes no key at all.
      if (const auto& v = this->*(*m)) j[f.key] = *v;
    } else if (const auto& v = this->*(std::get<IntMember>(f.member))) {
      j[f.key] = *v;
    }
  }
  // Both lists are always written as arrays, so an empty list goes out as [] rather than as a
  // missing key.
  j["languages"] = Json::array();
  for (const auto& l : languages) j["languages"].push_back(l);
  j["work_experiences"] = Json::array();
  for (const auto& w : workExperiences) j["work_experiences"].push_back(w.toJson());
  return j;
}

CvEnhancement CvEnhancement::fromJson(const Json& json) {
  const Json& root = read::asObject(json, "enhancement");
  return CvEnhancement{read::text(root, "achievements", ""), read::text(root, "courses", "")};
}

Json CvEnhanceInput::toJson() const {
  Json j = Json::object();
  // put writes a key only when its text is set.
  auto put = [&j](const char* key, const std::optional<std::string>& v) {
    if (v) j[key] = *v;
  };
  put("achievements", achievements);
  put("courses", courses);
  j["work_experiences"] = Json::array();
  // Work experiences here are plain texts, not WorkExperience objects.
  for (const auto& w : workExperiences) j["work_experiences"].push_back(w);
  put("edu_bachelor_university", bachelorUniversity);
  put("edu_bachelor_specialty", bachelorSpecialty);
  put("edu_master_university", masterUniversity);
  put("edu_master_specialty", masterSpecialty);
  return j;
}

std::vector<NamedRef> _refs(const Json& answer) {
  const Json* v = read::field(answer, "data");
  // The answer's "sessions" array is used only when read::field finds nothing under "data".
  if (!v) v = read::field(answer, "sessions");
  return _list(v, NamedRef::fromJson);
}

}  // namespace vm
