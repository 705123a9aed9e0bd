// The CV profile's records: where the fields are read from, the lenient and
// strict keys, and the exact shape of what is sent back.

#include <gtest/gtest.h>

#include "data/models/cv_profile.h"
#include "data/models/reading.h"

namespace vm {
namespace {

// The fields hold loose values on purpose: a height as text, a float weight, a number among the
// languages, a work experience with a text year and a "1" flag, and a bare 7.
const char* kFields = R"({"name":"Dilnoza Karimova","email":"d@velmora.uz","phone":"+998 90 123 45 67",
  "height":"175","weight":58.9,"residence_region_id":1,"languages":["O'zbek tili",5],
  "work_experiences":[{"org":"Zavod","position":"Muhandis","from_year":"2015","is_leadership":"1"},7]})";

// The same fields, whether nested under "profile" or at the top level, give equal profiles.
// profile_status is read from beside them.
TEST(CvProfileRead, InnerAndOuterShapesGiveTheSameProfile) {
  Json fields = Json::parse(kFields);
  Json inner = {{"profile", fields}, {"profile_status", "pending"}};
  Json outer = fields;
  outer["profile_status"] = "pending";
  CvProfile a = CvProfile::fromJson(inner);
  CvProfile b = CvProfile::fromJson(outer);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a.profileStatus, ProfileStatus::pending);
  EXPECT_EQ(a.height, 175);  // a text holding a number
  EXPECT_EQ(a.weight, 58);   // truncated
  EXPECT_EQ(a.languages, (std::vector<std::string>{"O'zbek tili", "5"}));
  ASSERT_EQ(a.workExperiences.size(), 1u);  // the 7 is skipped
  EXPECT_EQ(a.workExperiences[0], (WorkExperience{"Zavod", "Muhandis", 2015, std::nullopt, true}));

  // The status beside the fields counts, the one among them does not.
  Json onlyInside = {{"profile", fields}};
  // A status inside the "profile" object is ignored, so the profile falls back to the draft
  // default.
  onlyInside["profile"]["profile_status"] = "approved";
  EXPECT_EQ(CvProfile::fromJson(onlyInside).profileStatus, ProfileStatus::draft);
  // A null "profile" makes the fields be read from the top level.
  EXPECT_EQ(CvProfile::fromJson(Json{{"profile", nullptr}, {"name", "X"}, {"profile_status", "Approved"}}).name, "X");
}

TEST(CvProfileRead, WrongKindsMakeTheAnswerUnreadable) {
  // Each body has a present key of the wrong JSON kind: phone as a number, "profile" as text or an
  // array, languages as text, name as a number, courses as an array. Each must throw ReadError.
  for (const char* body : {R"({"phone":998})", R"({"profile":"x"})", R"({"profile":[]})", R"({"languages":"Rus"})",
                           R"({"profile":{"name":5}})", R"({"courses":["a"]})"}) {
    EXPECT_THROW(CvProfile::fromJson(Json::parse(body)), ReadError) << body;
  }
  // Absent or null texts and lists are fine.
  CvProfile empty = CvProfile::fromJson(Json::parse(R"({"name":null,"languages":null,"work_experiences":5})"));
  // Unlike languages given as text, work_experiences given as the number 5 is tolerated and read
  // as an empty list.
  EXPECT_EQ(empty.name, "");
  EXPECT_TRUE(empty.languages.empty());
  EXPECT_TRUE(empty.workExperiences.empty());
  EXPECT_EQ(empty.profileStatus, ProfileStatus::draft);
}

TEST(CvProfileWrite, KeysInOrderAndValuelessFieldsLeftOut) {
  CvProfile p;
  p.name = "Dilnoza";
  p.email = "";
  // The comment on this line holds: phone "" is sent, while the unset optionals are left out.
  p.phone = "";  // an empty text is a value
  p.courses = "Coursera";
  p.height = 175;
  p.organizationId = 999;
  p.profileStatus = ProfileStatus::approved;
  p.workExperiences.push_back(WorkExperience{});
  // Keys come in a fixed order, with languages and work_experiences always present. profile_status
  // is never written, and the unset year keys of a work experience are left out.
  Json j = p.toJson();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "email", "phone", "height", "organization_id", "courses",
                                            "languages", "work_experiences"}));
  EXPECT_EQ(j["phone"], "");
  EXPECT_EQ(j["languages"], Json::array());
  EXPECT_EQ(j["work_experiences"].dump(), R"([{"org":"","position":"","is_leadership":false}])");

  // What is written reads back as the same profile (the status is not sent).
  p.profileStatus = ProfileStatus::draft;
  // Reading the output back gives p again once its status is set to the draft default.
  EXPECT_EQ(CvProfile::fromJson(j), p);
}

// An id given as text is converted, a missing id reads as 0, and an unconvertible id is tolerated.
// A non-text name throws.
TEST(NamedRefRead, LenientIdAndEqualityById) {
  EXPECT_EQ(NamedRef::fromJson(Json::parse(R"({"id":"7","name":"Chilonzor"})")).id, 7);
  EXPECT_EQ(NamedRef::fromJson(Json::parse(R"({"name":"Chilonzor"})")).id, 0);
  EXPECT_EQ(NamedRef::fromJson(Json::parse(R"({"id":"x"})")).name, "");
  EXPECT_THROW(NamedRef::fromJson(Json::parse(R"({"id":1,"name":2})")), ReadError);
  // Equality compares ids only, so different names with the same id are equal.
  EXPECT_EQ((NamedRef{3, "A"}), (NamedRef{3, "B"}));
  EXPECT_NE((NamedRef{3, "A"}), (NamedRef{4, "A"}));
}

// "data" is used when it is an array, even an empty one, and "sessions" is only consulted when
// data is null or missing. Non-object entries such as the 3 are skipped.
TEST(RefsAnswer, DataThenSessionsObjectsOnly) {
  struct Case {
    const char* answer;
    std::vector<int64_t> ids;
  };
  for (const Case& c : std::vector<Case>{
           {R"({"data":[{"id":1},3,{"id":2}]})", {1, 2}},
           {R"({"data":null,"sessions":[{"id":5}]})", {5}},
           {R"({"sessions":[{"id":5}]})", {5}},
           {R"({"data":[],"sessions":[{"id":5}]})", {}},
           {R"({"data":{"id":1}})", {}},
           {R"({})", {}},
       }) {
    std::vector<int64_t> ids;
    for (const auto& r : _refs(Json::parse(c.answer))) ids.push_back(r.id);
    EXPECT_EQ(ids, c.ids) << c.answer;
  }
}

TEST(CvEnhancement, BodyKeysInOrderAndAnswerTexts) {
  CvEnhanceInput in;
  in.masterSpecialty = "Moliya";
  in.achievements = "Loyiha";
  in.workExperiences = {"Muhandis, Zavod"};
  // Set texts come first in the body, then the always-present work_experiences, then the edu_
  // keys; unset texts are left out.
  EXPECT_EQ(in.toJson().dump(),
            R"({"achievements":"Loyiha","work_experiences":["Muhandis, Zavod"],"edu_master_specialty":"Moliya"})");
  EXPECT_EQ(CvEnhanceInput{}.toJson().dump(), R"({"work_experiences":[]})");

  // A null text in the answer reads as empty, while a value of the wrong kind throws.
  CvEnhancement e = CvEnhancement::fromJson(Json::parse(R"({"achievements":"A","courses":null})"));
  EXPECT_EQ(e.achievements, "A");
  EXPECT_EQ(e.courses, "");
  EXPECT_THROW(CvEnhancement::fromJson(Json::parse(R"({"achievements":1})")), ReadError);
}

}  // namespace
}  // namespace vm
