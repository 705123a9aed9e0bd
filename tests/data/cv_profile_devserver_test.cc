// The demo service's CV profile endpoints, through the real client.

#include <gtest/gtest.h>

#include <algorithm>

#include "data/api/api_client.h"
#include "data/api/preference_store.h"
#include "data/api/token_store.h"
#include "data/repositories/api_repository.h"
#include "support/devserver_process.h"
#include "support/temp_dir.h"
#include "support/test_paths.h"
#include "support/wait_for.h"

namespace vm {
namespace {

// Members are constructed in declaration order, so the server process and its port exist before
// the client. No token is saved up front; each test signs in first through signIn, which waits for
// the login to finish.
struct DemoCv : ::testing::Test {
  test::DevServerProcess process{test::devserverProgram(), {"--port", "0"}};
  test::TempDir dir;
  PreferenceStore prefs{dir.file("preferences.json")};
  TokenStore tokens{prefs, nullptr};
  ApiClient client{{process.baseUrl()}, tokens};
  ApiRepository repo{client};

  void signIn(const char* login, const char* password) { test::waitFor(repo.login(login, password)); }
};

TEST_F(DemoCv, DilnozasProfileSavesReadsBackAndSubmits) {
  signIn("dilnoza.karimova", "Velmora2026");
  CvProfile p = test::waitFor(repo.profile());
  EXPECT_EQ(p.name, "Dilnoza Karimova");
  // The profile must carry all four reference ids before they are dereferenced below.
  ASSERT_TRUE(p.residenceRegionId && p.residenceDistrictId && p.residenceQuarterId && p.organizationId);
  EXPECT_GE(p.workExperiences.size(), 2u);

  // Every stored id is found in its list.
  auto has = [](const std::vector<NamedRef>& list, int64_t id) {
    // The probe has an empty name; it still matches because NamedRef equality compares ids only.
    return std::find(list.begin(), list.end(), NamedRef{id, ""}) != list.end();
  };
  EXPECT_TRUE(has(test::waitFor(repo.regions()), *p.residenceRegionId));
  EXPECT_TRUE(has(test::waitFor(repo.districts(*p.residenceRegionId)), *p.residenceDistrictId));
  EXPECT_TRUE(has(test::waitFor(repo.quarters(*p.residenceDistrictId)), *p.residenceQuarterId));
  EXPECT_TRUE(has(test::waitFor(repo.organizations()), *p.organizationId));

  p.languages.push_back("Nemis tili");
  p.phone.reset();
  // The profile is changed in three ways before saving: a language is added, the phone is cleared,
  // and an open-ended work experience is appended.
  p.workExperiences.push_back(WorkExperience{"Zavod", "Muhandis", 2005, std::nullopt, false});
  test::waitFor(repo.saveProfile(p));
  CvProfile back = test::waitFor(repo.profile());
  // Saving moves the profile back to draft. The status is copied from p so the next comparison
  // checks only the fields that were sent.
  EXPECT_EQ(back.profileStatus, ProfileStatus::draft);
  back.profileStatus = p.profileStatus;
  EXPECT_EQ(back, p);
  EXPECT_EQ(test::waitFor(repo.me()).profileStatus, ProfileStatus::draft);

  // After submit, both the profile and me() report pending.
  test::waitFor(repo.submitProfile());
  EXPECT_EQ(test::waitFor(repo.profile()).profileStatus, ProfileStatus::pending);
  EXPECT_EQ(test::waitFor(repo.me()).profileStatus, ProfileStatus::pending);
}

// This account has only a name: every optional field is empty and both lists are empty.
TEST_F(DemoCv, JasursProfileIsEmpty) {
  signIn("jasur.toshmatov", "Vaqtincha1");
  CvProfile p = test::waitFor(repo.profile());
  EXPECT_EQ(p.name, "Jasur Toshmatov");
  EXPECT_FALSE(p.phone || p.residenceRegionId || p.achievements);
  EXPECT_TRUE(p.languages.empty() && p.workExperiences.empty());
}

TEST_F(DemoCv, UploadTakesPdfOnly) {
  signIn("dilnoza.karimova", "Velmora2026");
  // These bytes are the start of a PDF header.
  std::vector<uint8_t> pdf{'%', 'P', 'D', 'F', '-', '1', '.', '4', '\n'};
  test::waitFor(repo.uploadDocument("bachelor_diploma", pdf, "diplom.pdf"));
  // GIF bytes under a .gif name get 422 with the message shown. Real PDF bytes under the
  // "passport" type are refused too, so the type is checked as well as the file.
  auto e = test::waitForError<ApiException>(repo.uploadDocument("bachelor_diploma", {'G', 'I', 'F'}, "rasm.gif"));
  EXPECT_EQ(e.statusCode, 422);
  EXPECT_EQ(e.firstError(), "Faqat PDF fayl yuklash mumkin.");
  EXPECT_EQ(test::waitForError<ApiException>(repo.uploadDocument("passport", pdf, "a.pdf")).statusCode, 422);
}

// The answer is built from what was sent. The achievement comes back capitalised and ending in a
// full stop, it mentions the organisation from the work experience, and courses stays empty
// because none were sent.
TEST_F(DemoCv, EnhancementBuildsOnWhatWasSent) {
  signIn("dilnoza.karimova", "Velmora2026");
  CvEnhanceInput in;
  in.achievements = "loyihaga rahbarlik qildim";
  in.workExperiences = {"Muhandis, Zavod"};
  CvEnhancement out = test::waitFor(repo.enhanceCv(in));
  EXPECT_NE(out.achievements.find("Loyihaga rahbarlik qildim."), std::string::npos);
  EXPECT_NE(out.achievements.find("Zavod"), std::string::npos);
  EXPECT_EQ(out.courses, "");
}

}  // namespace
}  // namespace vm
