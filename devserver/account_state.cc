/*
 * Builds the demo's starting AccountState: other signed-in devices and personnel records for users
 * 1 to 3, and no push tokens. Each record holds its fields as the JSON object the service sends,
 * the same list of editable field names, and an optional last change proposal. The records carry
 * different sets of keys, so a reader must treat a missing key as absent. Each call returns a
 * fresh state.
 */
#include "account_state.h"

namespace devserver {

namespace {
// Field names a user may propose changes to, shared by every seeded record; a name need not exist
// in the record, as no seeded record has phone.
const std::vector<std::string> kEditable = {"phone", "education", "graduated", "specialty", "languages", "party"};
}

AccountState seedAccountState() {
  AccountState s;
  // One device id is a number and one a text, which the Json id field allows.
  s.otherDevices[1] = {
      {17, "Samsung Galaxy A54", "2026-12-14 18:42"},
      {"web-23", "Chrome \u00B7 Windows 11", "2026-12-09 10:05"},
  };
  s.otherDevices[2] = {{31, "Redmi Note 12", "2026-12-13 08:15"}};
  s.otherDevices[3] = {{44, "iPhone 13", "2026-12-12 21:30"}};

  // This record also carries an empty text, a null, a false and a number, covering each kind of
  // value the client must show.
  s.records[1] = PersonnelFile{
      Json{{"id", 1204},
           {"full_name", "Karimova Dilnoza Shuhratovna"},
           {"birth_date", "1991-04-17"},
           {"current_position", "Bosh mutaxassis"},
           {"position_since", "2021-03-01"},
           {"organization", {{"id", 3}, {"name", "Toshkent shahar hokimligi"}}},
           {"residence", "Toshkent shahri, Yunusobod tumani"},
           {"birth_place", "Namangan viloyati, Chust tumani"},
           {"nationality", "o'zbek"},
           {"party", "partiyasiz"},
           {"education", "oliy"},
           {"graduated", "2013, Toshkent davlat iqtisodiyot universiteti"},
           {"specialty", "Moliya va kredit"},
           {"academic_degree", ""},
           {"languages", "o'zbek, rus, ingliz"},
           {"children_count", 2},
           {"state_awards", nullptr},
           {"military_service", false},
           {"updated_at", "2026-11-28 14:20"}},
      kEditable, std::nullopt};
  s.records[2] = PersonnelFile{
      Json{{"id", 1311},
           {"full_name", "Toshmatov Jasur Alisherovich"},
           {"birth_date", "1994-09-02"},
           {"current_position", "Yetakchi mutaxassis"},
           {"position_since", "2023-06-15"},
           {"organization", {{"id", 3}, {"name", "Toshkent shahar hokimligi"}}},
           {"residence", "Toshkent shahri, Chilonzor tumani"},
           {"nationality", "o'zbek"},
           {"languages", "o'zbek, rus"},
           {"updated_at", "2026-10-03 09:00"}},
      kEditable, std::nullopt};
  // The proposal id 38 lies below proposalSerial's starting value of 40; being rejected, it
  // carries both a reason and a review time.
  s.records[3] = PersonnelFile{
      Json{{"id", 1402},
           {"full_name", "Yusupova Malika Bahodirovna"},
           {"birth_date", "1988-12-11"},
           {"current_position", "Kadrlar bo'limi inspektori"},
           {"position_since", "2019-01-10"},
           {"organization", {{"id", 5}, {"name", "Samarqand viloyat hokimligi"}}},
           {"residence", "Samarqand shahri"},
           {"birth_place", "Samarqand viloyati, Urgut tumani"},
           {"nationality", "o'zbek"},
           {"party", "O'zLiDeP a'zosi"},
           {"languages", "o'zbek, tojik, rus"},
           {"updated_at", "2026-12-01 11:45"}},
      kEditable,
      RecordProposal{.id = 38,
                     .status = "rejected",
                     .changes = Json{{"phone", "+998 97 000 11 22"}, {"education", "oliy"}},
                     .comment = "",
                     .rejectionReason = "Oliy ma'lumot haqidagi diplom nusxasi ilova qilinmagan.",
                     .createdAt = "2026-12-02 10:00",
                     .reviewedAt = "2026-12-04 16:30"}};
  return s;
}

}  // namespace devserver
