/*
 * Builds the seeded CV data: a three-level place tree of regions, their districts and their
 * quarters, a fully filled profile for user 1, a profile for user 2 holding only a name and an
 * email, and six organizations. seedCvProfiles puts these into one CvProfileState, and the helpers
 * in the anonymous namespace are reached only through it. The documents map starts empty, so
 * uploads are its only source of entries. The filled profile's residence and organization ids
 * point into the lists seeded here, so those lists and the profile must change together.
 */
#include "cv_profile_state.h"

namespace devserver {

namespace {

// Ids follow their parent: region n has districts n*100+1 upwards and quarters n*1000+1 upwards,
// numbered across the whole region rather than per district; for example, region 2 holds district
// 201, and district 201 holds quarter 2001.
std::vector<DemoPlace> seedRegions() {
  // Builds a leaf with no children, so the tree always stops at the quarter level.
  auto q = [](int64_t id, const char* name) { return DemoPlace{id, name, {}}; };
  // Each braced entry fills a DemoPlace in member order: id, name, then children.
  return {
      {1, "Toshkent shahri",
       {{101, "Yunusobod tumani", {q(1001, "Bodomzor mahallasi"), q(1002, "Minor mahallasi"), q(1003, "Kichik halqa yo'li mahallasi")}},
        {102, "Chilonzor tumani", {q(1004, "Qatortol mahallasi"), q(1005, "Lutfiy mahallasi"), q(1006, "Novza mahallasi")}},
        {103, "Mirzo Ulug'bek tumani", {q(1007, "Qorasuv mahallasi"), q(1008, "Buyuk Ipak yo'li mahallasi"), q(1009, "Feruza mahallasi")}},
        {104, "Shayxontohur tumani", {q(1010, "Ko'kcha mahallasi"), q(1011, "Chorsu mahallasi"), q(1012, "Xadra mahallasi")}}}},
      {2, "Samarqand viloyati",
       {{201, "Samarqand shahri", {q(2001, "Registon mahallasi"), q(2002, "Bibixonim mahallasi"), q(2003, "Siyob mahallasi")}},
        {202, "Urgut tumani", {q(2004, "Qoratepa mahallasi"), q(2005, "Kamongaron mahallasi")}},
        {203, "Kattaqo'rg'on tumani", {q(2006, "Payshanba mahallasi"), q(2007, "Ingichka mahallasi")}}}},
      {3, "Farg'ona viloyati",
       {{301, "Farg'ona shahri", {q(3001, "Al-Farg'oniy mahallasi"), q(3002, "Kirgili mahallasi")}},
        {302, "Marg'ilon shahri", {q(3003, "Atlas mahallasi"), q(3004, "Pastki Marg'ilon mahallasi")}},
        {303, "Qo'qon shahri", {q(3005, "Xo'jand darvoza mahallasi"), q(3006, "Yangi chek mahallasi")}}}},
      {4, "Buxoro viloyati",
       {{401, "Buxoro shahri", {q(4001, "Labi hovuz mahallasi"), q(4002, "Ark mahallasi"), q(4003, "Bahouddin mahallasi")}},
        {402, "G'ijduvon tumani", {q(4004, "Sho'rcha mahallasi"), q(4005, "Qaraqalpoq mahallasi")}}}},
      {5, "Andijon viloyati",
       {{501, "Andijon shahri", {q(5001, "Bog'ishamol mahallasi"), q(5002, "Eski shahar mahallasi")}},
        {502, "Asaka tumani", {q(5003, "Mustaqillik mahallasi"), q(5004, "Navkat mahallasi")}}}},
      {6, "Xorazm viloyati",
       {{601, "Urganch shahri", {q(6001, "Al-Xorazmiy mahallasi"), q(6002, "Do'stlik mahallasi")}},
        {602, "Xiva shahri", {q(6003, "Ichan qal'a mahallasi"), q(6004, "Dishan qal'a mahallasi")}}}},
  };
}

// Dilnoza has filled in everything; Jasur has not started.
Json dilnozaProfile() {
  // Every field is filled. The residence ids 1, 102 and 1004 form one path through seedRegions,
  // and organization_id 3 is an entry in the seeded organizations list. achievements and courses
  // are newline-separated text, languages is an array of strings, and the first work experience
  // has no to_year key at all.
  return Json{
      {"name", "Dilnoza Karimova"},
      {"email", "dilnoza.karimova@velmora.uz"},
      {"phone", "+998 90 123 45 67"},
      {"position", "Bosh mutaxassis"},
      {"birth_date", "1990-03-05"},
      {"gender", "female"},
      {"birth_place", "Toshkent shahri"},
      {"nationality", "o'zbek"},
      {"citizenship", "O'zbekiston Respublikasi"},
      {"height", 165},
      {"weight", 58},
      {"passport_series", "AB"},
      {"passport_number", "1234567"},
      {"passport_issue_date", "2018-06-14"},
      {"passport_expire_date", "2028-06-13"},
      {"jshshir", "30503900123456"},
      {"residence_address", "Chilonzor tumani, Bunyodkor ko'chasi, 12-uy, 45-xonadon"},
      {"residence_region_id", 1},
      {"residence_district_id", 102},
      {"residence_quarter_id", 1004},
      {"organization_id", 3},
      {"edu_bachelor_university", "O'zbekiston Milliy universiteti"},
      {"edu_bachelor_specialty", "Iqtisodiyot"},
      {"edu_bachelor_graduation_year", 2011},
      {"edu_bachelor_diploma_number", "B-0457812"},
      {"edu_master_university", "Toshkent davlat iqtisodiyot universiteti"},
      {"edu_master_specialty", "Moliya va kredit"},
      {"edu_master_graduation_year", 2013},
      {"edu_master_diploma_number", "M-0091244"},
      {"edu_phd_title", "Iqtisodiyot fanlari bo'yicha falsafa doktori (PhD)"},
      {"edu_phd_university", "Toshkent davlat iqtisodiyot universiteti"},
      {"edu_phd_specialty", "Moliya, pul muomalasi va kredit"},
      {"edu_phd_graduation_year", 2019},
      {"achievements", "Hokimlik byudjet rejalashtirish tizimini raqamlashtirish loyihasiga rahbarlik qildim\n"
                       "2022-yilda \"Eng yaxshi davlat xizmatchisi\" ko'krak nishoni bilan taqdirlandim"},
      {"courses", "Davlat xizmatini rivojlantirish agentligi: Zamonaviy boshqaruv, 2021\n"
                  "Coursera: Financial Markets (Yale University), 2020"},
      {"languages", {"O'zbek tili", "Rus tili", "Ingliz tili"}},
      {"work_experiences",
       {{{"org", "Toshkent shahar hokimligi"}, {"position", "Bosh mutaxassis"}, {"from_year", 2019},
         {"is_leadership", false}},
        {{"org", "Moliya vazirligi"}, {"position", "Yetakchi iqtisodchi"}, {"from_year", 2013}, {"to_year", 2019},
         {"is_leadership", false}},
        {{"org", "\"Hamkorbank\" ATB"}, {"position", "Kredit bo'limi boshlig'i o'rinbosari"}, {"from_year", 2011},
         {"to_year", 2013}, {"is_leadership", true}}}},
  };
}

}  // namespace

// Profiles are keyed by user id. User 2's profile lacks every field but the two given, so those
// fields are absent rather than null. The result initialises DemoState::cvProfiles.
CvProfileState seedCvProfiles() {
  CvProfileState s;
  s.profiles[1] = dilnozaProfile();
  s.profiles[2] = Json{{"name", "Jasur Toshmatov"}, {"email", "jasur.toshmatov@velmora.uz"}};
  // Pairs of id and name; a profile's organization_id refers to the id.
  s.organizations = {
      {1, "O'zbekiston Respublikasi Adliya vazirligi"},
      {2, "Raqamli texnologiyalar vazirligi"},
      {3, "Toshkent shahar hokimligi"},
      {4, "Samarqand viloyati hokimligi"},
      {5, "Oliy ta'lim, fan va innovatsiyalar vazirligi"},
      {6, "Davlat xizmatini rivojlantirish agentligi"},
  };
  // Regions are rebuilt on every call, so each state gets its own copy of the tree.
  s.regions = seedRegions();
  return s;
}

}  // namespace devserver
