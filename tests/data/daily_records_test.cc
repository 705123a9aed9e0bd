// Reading the dashboard and attendance answers.

#include <gtest/gtest.h>

#include "data/models/attendance.h"
#include "data/models/dashboard_data.h"
#include "data/models/reading.h"

namespace vm {
namespace {

// The top-level keys are camel case, while each record inside the lists uses snake-case keys.
TEST(DashboardData, ReadsCamelCaseAnswerWithSnakeCaseRecords) {
  DashboardData d = DashboardData::fromJson(Json::parse(R"({
    "profileStatus": "rejected",
    "stats": {"tests_count": 4, "avg_score": 72.5, "best_score": 91, "rank": 3.9},
    "upcomingContests": [{"id": 11, "title": "Malaka testi", "status": "upcoming", "status_label": "Tez orada",
                          "start_at": "22.12.2026 10:00", "application_status": "pending"}, 5],
    "recentSessions": [{"id": 301, "percentage": "86.5", "grade": "A"}],
    "activity": [{"date": "14.12", "tests": 2}, {"date": "15.12"}],
    "certificates": [{"id": 71, "certificate_number": "VM-71"}],
    "profileRejectionReason": "Diplom o'qilmaydi"})"));
  EXPECT_EQ(d.profileStatus, ProfileStatus::rejected);
  EXPECT_EQ(d.stats.testsCount, 4);
  EXPECT_EQ(d.stats.avgScore, 72.5);
  // An integer such as 91 is accepted where a double is read.
  EXPECT_EQ(d.stats.bestScore, 91.0);
  // A fractional rank is cut down, not rounded: 3.9 reads as 3.
  EXPECT_EQ(d.stats.rank, 3);
  ASSERT_EQ(d.upcomingContests.size(), 1u);  // the number is skipped
  EXPECT_EQ(d.upcomingContests[0].title, "Malaka testi");
  EXPECT_EQ(d.upcomingContests[0].startAt, "22.12.2026 10:00");
  EXPECT_EQ(d.upcomingContests[0].applicationStatus, "pending");
  ASSERT_EQ(d.recentSessions.size(), 1u);
  // Session `percentage` accepts a numeric text: "86.5" reads as 86.5. `avg_score` given as text,
  // by contrast, is rejected (see the unreadable cases).
  EXPECT_EQ(d.recentSessions[0].percentage, 86.5);
  ASSERT_EQ(d.activity.size(), 2u);
  // The second activity entry has no `tests`, so its count defaults to 0.
  EXPECT_EQ(d.activity[1].tests, 0);
  ASSERT_EQ(d.certificates.size(), 1u);
  EXPECT_EQ(d.certificates[0].certificateNumber, "VM-71");
  EXPECT_EQ(d.profileRejectionReason, "Diplom o'qilmaydi");
}

// A null `stats` and a non-list `upcomingContests` give defaults instead of errors. A missing
// `profileStatus` reads as draft.
TEST(DashboardData, EmptyAnswerGivesDefaults) {
  DashboardData d = DashboardData::fromJson(Json::parse(R"({"stats": null, "upcomingContests": "x"})"));
  EXPECT_EQ(d.profileStatus, ProfileStatus::draft);
  EXPECT_EQ(d.stats.testsCount, 0);
  EXPECT_EQ(d.stats.avgScore, 0);
  // With no rank given, the rank stays empty rather than being 0.
  EXPECT_EQ(d.stats.rank, std::nullopt);
  EXPECT_TRUE(d.upcomingContests.empty());
  EXPECT_TRUE(d.recentSessions.empty());
  EXPECT_TRUE(d.activity.empty());
  EXPECT_EQ(d.profileRejectionReason, std::nullopt);
}

// Each of these bodies must throw `ReadError`. Where a part is present but has the wrong shape,
// the read fails instead of using defaults: for example `stats` as an array throws, while `stats`
// as null does not.
TEST(DashboardData, UnreadableAnswers) {
  for (const char* text : {
           R"({"stats": []})",                                   // stats must be an object
           R"({"stats": {"avg_score": "72"}})",                  // strict number
           R"({"upcomingContests": [{"title": "no id"}]})",       // contest without id
           R"({"upcomingContests": [{"id": "11"}]})",             // id must be a number
           R"({"recentSessions": [{"grade": "A"}]})",             // session without id
           R"({"certificates": [{"certificate_number": "x"}]})",  // certificate without id
           R"({"profileStatus": 2})",
           R"({"profileRejectionReason": false})",
           R"({"activity": [{"date": 14}]})",
       }) {
    // The failing text is streamed into the message so the bad input is named.
    EXPECT_THROW(DashboardData::fromJson(Json::parse(text)), ReadError) << text;
  }
}

// The history holds three entries, one of which is the string "x". The read keeps only the two
// objects.
TEST(AttendanceData, ReadsTodayHistoryStatsSettingsAndFace) {
  AttendanceData a = AttendanceData::fromJson(Json::parse(R"({
    "today": {"id": 30, "iso": "2026-12-15", "date": "15.12.2026", "day_name": "Seshanba",
              "check_in_at": "08:52", "check_out_at": null, "status": "present", "status_label": "O'z vaqtida",
              "worked_hours": null, "face_verified": true},
    "history": [{"date": "14.12.2026", "day_name": "Dushanba", "status": "late", "worked_hours": 8},
                "x",
                {"date": "13.12.2026", "day_name": "Yakshanba", "status": "weekend", "status_label": "Dam olish"}],
    "month_stats": {"present": 18, "late": 2.9, "absent": 1, "total_days": 21, "worked_hours": 160.5},
    "settings": {"require_face_verification": true, "work_start_time": "09:00", "require_location": false},
    "face_id": {"registered": false}})"));
  ASSERT_TRUE(a.today);
  EXPECT_EQ(a.today->dayName, "Seshanba");
  EXPECT_EQ(a.today->checkInAt, "08:52");
  EXPECT_EQ(a.today->checkOutAt, std::nullopt);
  EXPECT_EQ(a.today->status, AttendanceStatus::present);
  ASSERT_EQ(a.history.size(), 2u);
  EXPECT_EQ(a.history[0].status, AttendanceStatus::late);
  EXPECT_EQ(a.history[0].workedHours, 8.0);
  // "weekend" is not a known status, so it reads as absent. Its `status_label` is still kept as
  // sent.
  EXPECT_EQ(a.history[1].status, AttendanceStatus::absent);  // unknown text
  EXPECT_EQ(a.history[1].statusLabel, "Dam olish");
  EXPECT_EQ(a.monthStats.present, 18);
  // Month counts are cut down like ranks: 2.9 late days read as 2. `half_day` is missing, so it
  // reads as 0.
  EXPECT_EQ(a.monthStats.late, 2);
  EXPECT_EQ(a.monthStats.halfDay, 0);
  EXPECT_TRUE(a.settings.requireFaceVerification);
  EXPECT_FALSE(a.faceId.registered);
}

// A `today` that is not an object, here the string "none", reads as no day rather than an error.
// By contrast, a `today` object with a bad `id` throws.
TEST(AttendanceData, AbsentPartsGiveDefaults) {
  AttendanceData a = AttendanceData::fromJson(Json::parse(R"({"today": "none"})"));
  EXPECT_FALSE(a.today);
  EXPECT_TRUE(a.history.empty());
  EXPECT_EQ(a.monthStats.present, 0);
  EXPECT_FALSE(a.settings.requireFaceVerification);
  EXPECT_FALSE(a.faceId.registered);
}

// Each part keeps its type: an object where an object is expected, strict numbers, strings and
// booleans, and no numeric text.
TEST(AttendanceData, UnreadableAnswers) {
  for (const char* text : {
           R"({"month_stats": []})",
           R"({"settings": "on"})",
           R"({"face_id": true})",
           R"({"month_stats": {"total_days": "21"}})",
           R"({"settings": {"work_end_time": 18}})",
           R"({"history": [{"iso": 20261214}]})",
           R"({"history": [{"face_verified": "yes"}]})",
           R"({"history": [{"worked_hours": "8"}]})",
           R"({"today": {"id": "30"}})",
       }) {
    EXPECT_THROW(AttendanceData::fromJson(Json::parse(text)), ReadError) << text;
  }
}

// Status texts are matched exactly and are case-sensitive. "halfDay" and "Present" are not wire
// texts, so they fall back to absent and take absent's colour.
TEST(AttendanceStatus, WireTextsColoursAndDistributionOrder) {
  struct Case {
    const char* text;
    AttendanceStatus status;
    uint32_t color;
  };
  for (const Case& c : {Case{"present", AttendanceStatus::present, 0xFF16A34A},
                        Case{"late", AttendanceStatus::late, 0xFFF59E0B},
                        Case{"absent", AttendanceStatus::absent, 0xFFDC2626},
                        Case{"half_day", AttendanceStatus::halfDay, 0xFF0FB5A6},
                        Case{"excused", AttendanceStatus::excused, 0xFF2563EB},
                        Case{"halfDay", AttendanceStatus::absent, 0xFFDC2626},
                        Case{"Present", AttendanceStatus::absent, 0xFFDC2626}}) {
    EXPECT_EQ(attendanceStatusFrom(std::string(c.text)), c.status) << c.text;
    EXPECT_EQ(attendanceStatusColor(c.status), c.color) << c.text;
  }
  // A missing status also reads as absent.
  EXPECT_EQ(attendanceStatusFrom(std::nullopt), AttendanceStatus::absent);

  // Each count is different (1 to 5), so a status placed in the wrong position of the distribution
  // would show up as a wrong count.
  MonthStats m;
  m.present = 1, m.late = 2, m.absent = 3, m.halfDay = 4, m.excused = 5;
  auto d = m.distribution();
  // In the distribution, absent comes last even though it is the third field. The order is
  // present, late, half day, excused, absent.
  const AttendanceStatus order[] = {AttendanceStatus::present, AttendanceStatus::late, AttendanceStatus::halfDay,
                                    AttendanceStatus::excused, AttendanceStatus::absent};
  const int64_t counts[] = {1, 2, 4, 5, 3};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(d[i].first, order[i]);
    EXPECT_EQ(d[i].second, counts[i]);
  }
}

}  // namespace
}  // namespace vm
