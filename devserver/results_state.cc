/*
 * Holds the demo's finished sessions and certificates, and scores new sessions. seedResults fills
 * a ResultsState with fixed entries for users 1 and 3. These cover missing fields, numbers sent as
 * strings, a pending objection, an unknown grade, and a certificate with no verification link or
 * file. resultsOf collects one user's results from a DemoState and orders them newest first.
 * addSessionResult turns a SessionResultSeed into a scored DemoResult compared with the fixed
 * kCohort percentages, and at 70 percent or more issues a certificate numbered from
 * nextCertificateId. Shared helpers give seeded and computed entries the same JSON shape, with
 * keys in insertion order.
 */
#include "results_state.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numeric>

#include "demo_state.h"
#include "routes/routes.h"

namespace devserver {

namespace {

// The user ids that seeded results and certificates belong to; entries are tied to a user only by
// this number.
constexpr int64_t kDilnoza = 1;
constexpr int64_t kMalika = 3;

// The grades the service gives, by the lowest percentage that earns them.
struct GradeStep {
  // Lowest percentage, inclusive, that earns this grade.
  double from;
  const char* grade;
  const char* label;
};
// Must stay in descending order of from, because addSessionResult takes the first step the
// percentage reaches; the 0 step catches every remaining percentage.
constexpr GradeStep kGrades[] = {
    {90, "A+", "A'lo"}, {80, "A", "Juda yaxshi"}, {70, "B", "Yaxshi"}, {60, "C", "Qoniqarli"}, {0, "D", "Qoniqarsiz"},
};

// Percentages of the other candidates the demo compares a new result with.
constexpr double kCohort[] = {52.5, 58, 61, 63.5, 66, 68, 70, 71.5, 72, 74, 75, 77.5, 79, 81, 83, 86, 88, 91.5};

// Made absolute at the requester's origin when sent (certificateForOrigin).
std::string verifyPath(const std::string& number) { return std::string(kVerifyPagePath) + "/" + number; }

// Rounds half away from zero to one decimal: 66.666… becomes 667/10 = 66.7.
double oneDecimal(double v) { return std::round(v * 10) / 10; }

// Only the id and the two strings have fixed types; every other field takes any Json, so seeds can
// send nulls or strings where numbers usually go.
Json session(int64_t id, const char* contest, const char* finishedAt, Json percentage, Json grade, Json gradeLabel,
             Json answers, Json correct, Json interview, Json camera) {
  return Json{{"id", id},
              {"contest_title", contest},
              {"finished_at", finishedAt},
              {"percentage", std::move(percentage)},
              {"grade", std::move(grade)},
              {"grade_label", std::move(gradeLabel)},
              {"answers_count", std::move(answers)},
              {"correct_answers_count", std::move(correct)},
              {"interview_score", std::move(interview)},
              {"camera_violations", std::move(camera)}};
}

// Scales the percentage onto max_score: 87.5 of 10 gives 8.75, rounded to 8.8. Nothing clamps the
// percentage, so 104.5 gives a score above max_score.
Json indicator(const char* name, double percentage, int maxScore = 10) {
  return Json{{"indicator", name},
              {"score", oneDecimal(percentage * maxScore / 100)},
              {"max_score", maxScore},
              {"percentage", percentage}};
}

// Score, maximum, indicator and feedback may be null for answers not yet assessed.
Json oral(int64_t id, const char* question, Json indicatorName, Json score, Json maxScore, const char* status,
          Json feedback) {
  return Json{{"id", id},
              {"question_text", question},
              {"indicator", std::move(indicatorName)},
              {"score", std::move(score)},
              {"max_score", std::move(maxScore)},
              {"status", status},
              {"content_feedback", std::move(feedback)}};
}

Json benchmark(int64_t participants, Json percentile, Json average) {
  return Json{{"participants", participants}, {"percentile", std::move(percentile)}, {"average", std::move(average)}};
}

// total_score is listed before percentage so it reads the value before percentage is moved out.
// For example, 92.5 gives 37.0, and a percentage that is not a number gives null.
Json certificate(int64_t id, const char* number, const char* issuedAt, Json grade, Json gradeLabel, Json percentage,
                 Json contest, Json verifyUrl) {
  Json c{{"id", id},
         {"certificate_number", number},
         {"issued_at", issuedAt},
         {"user_name", "Dilnoza Karimova"},
         {"position", "Bosh mutaxassis"},
         {"organization", "Toshkent shahar hokimligi"},
         {"grade", std::move(grade)},
         {"grade_label", std::move(gradeLabel)},
         {"total_score", percentage.is_number() ? Json(oneDecimal(percentage.get<double>() * 0.4)) : Json(nullptr)},
         {"percentage", std::move(percentage)}};
  // A null contest or verify link leaves the key out entirely instead of sending null.
  if (!contest.is_null()) c["contest_title"] = std::move(contest);
  if (!verifyUrl.is_null()) {
    // The QR payload is the same verify path as verify_url.
    c["verify_url"] = verifyUrl;
    c["qr"] = verifyUrl;
  }
  return c;
}

// Six results for user 1: one per grade band plus an ungraded one, each filling a different mix of
// fields.
void seedDilnozaResults(ResultsState& s) {
  const char* headHr = "Bosh mutaxassis (kadrlar siyosati) lavozimiga tanlov";
  const char* digital = "Yetakchi mutaxassis (raqamli transformatsiya) tanlovi";
  const char* reserve = "Boshqaruv kadrlari zaxirasi tanlovi";
  const char* law = "Davlat xizmati to'g'risidagi qonunchilik testi";
  const char* ethics = "Odob-axloq qoidalari bo'yicha attestatsiya";
  const char* english = "Ingliz tili (B2) malaka testi";

  DemoResult top;
  top.userId = kDilnoza;
  // A fully filled result: interview score, assessed oral answers with feedback, a benchmark and a
  // complete analysis.
  top.session = session(1056, headHr, "2026-12-08 11:40", 92.5, "A+", "A'lo", 40, 37, 88.4, 0);
  top.indicatorScores = Json::array({indicator("Kasbiy bilim", 96), indicator("Tahliliy fikrlash", 104.5),
                                     indicator("Qonunchilik bilimi", 87.5), indicator("Muloqot madaniyati", 85)});
  top.oralAnswers = Json::array(
      {oral(501, "O'zingiz rahbarlik qilgan eng murakkab loyiha haqida gapirib bering.", "Boshqaruv ko'nikmasi", 9,
            10, "assessed",
            "Javob aniq tuzilgan: vazifa, harakat va natija ketma-ket bayon qilingan. Natijalarni raqamlar bilan "
            "ko'rsatish yanada ishonchli bo'lardi."),
       oral(502, "Jamoadagi kelishmovchilikni qanday hal qilasiz?", "Muloqot madaniyati", 8.5, 10, "assessed",
            "Nizoni hal qilishning bosqichlari yaxshi ochib berilgan; tinglash va murosaga kelish misollar bilan "
            "ko'rsatilgan.")});
  top.benchmark = benchmark(46, 91, 71.4);
  top.analysis = Json{
      {"strategy",
       "Natijangiz nomzodlarning 91 foizidan yuqori. Kasbiy bilim va tahliliy fikrlash kuchli tomoningiz; keyingi "
       "bosqichda boshqaruv qarorlarini asoslash va ommaviy chiqishlarga e'tibor qarating."},
      {"strengths", {"Tahliliy fikrlash: murakkab vaziyatlarda to'g'ri xulosa chiqarasiz",
                     "Kasbiy bilim: kadrlar siyosati bo'yicha me'yoriy hujjatlarni yaxshi bilasiz",
                     "Og'zaki javoblarda fikrni izchil bayon qilasiz"}},
      {"focus_areas", Json::array({Json{{"indicator", "Muloqot madaniyati"},
                                        {"action", "Haftada bir marta jamoa oldida qisqa taqdimot qiling"}},
                                   Json{{"indicator", "Qonunchilik bilimi"},
                                        {"action", "Mehnat kodeksining so'nggi o'zgarishlarini o'rganing"}}})},
      {"monthly_plan", {"1-hafta: Mehnat kodeksidagi 2026-yil o'zgarishlarini o'qib chiqing",
                        "2-hafta: bo'lim yig'ilishida 10 daqiqalik taqdimot tayyorlang",
                        "3-hafta: murakkab kadrlar masalasi bo'yicha yechim loyihasini yozing",
                        "4-hafta: rahbaringiz bilan natijalarni muhokama qiling"}},
      {"resources", {"\"Davlat xizmati to'g'risida\"gi qonun sharhi", "Coursera: Leading People and Teams",
                     "\"Ishontirish san'ati\" — R. Chaldini"}}};
  s.results[1056] = top;

  DemoResult second;
  second.userId = kDilnoza;
  second.session = session(1043, digital, "2026-11-21 15:05", 88.0, "A", "Juda yaxshi", 25, 22, 79, 0);
  second.indicatorScores = Json::array({indicator("Raqamli savodxonlik", 91), indicator("Loyiha boshqaruvi", 84.9),
                                        indicator("Ma'lumotlar tahlili", 65), indicator("Kasbiy bilim", 76)});
  // Oral scores arrive as strings here, and the second answer has no indicator, score or maximum.
  second.oralAnswers = Json::array(
      {oral(481, "Idorada qog'ozsiz hujjat aylanishini qanday joriy qilgan bo'lardingiz?", "Raqamli savodxonlik",
            "8", "10", "assessed", nullptr),
       oral(482, "Loyiha muddati kechiksa, rahbariyatga qanday xabar berasiz?", nullptr, nullptr, nullptr,
            "assessed", "Muammoni erta aytish va yechim variantlarini birga taklif qilish to'g'ri yondashuv.")});
  second.benchmark = benchmark(31, 78, 68.9);
  // An analysis with a single strength, a focus area without an indicator, and an empty resources
  // list.
  second.analysis = Json{
      {"strategy", "Raqamli savodxonligingiz yuqori. Ma'lumotlar tahlilini kuchaytirsangiz, loyihalarni boshqarishda "
                   "qarorlaringiz ancha asosli bo'ladi."},
      {"strengths", Json::array({"Raqamli vositalardan erkin foydalanasiz"})},
      {"focus_areas",
       Json::array({Json{{"indicator", "Ma'lumotlar tahlili"}, {"action", "Excel va Power BI bo'yicha amaliy kurs o'ting"}},
                    Json{{"action", "Har bir loyiha uchun xatarlar ro'yxatini yuriting"}}})},
      {"monthly_plan", {"1-2 haftalar: Power BI asoslari", "3-4 haftalar: bo'lim hisobotini dashboard ko'rinishida tayyorlash"}},
      {"resources", Json::array()}};
  s.results[1043] = second;

  DemoResult objected;
  objected.userId = kDilnoza;
  // No oral answers and no analysis, one camera violation and a pending objection.
  objected.session = session(1037, reserve, "2026-10-30 10:15", 81.5, "B", "Yaxshi", 20, 16, 74.6, 1);
  objected.indicatorScores = Json::array({indicator("Strategik fikrlash", 85), indicator("Qaror qabul qilish", 84.9),
                                          indicator("Jamoani boshqarish", 65), indicator("Moliyaviy savodxonlik", 64.9)});
  objected.benchmark = benchmark(58, 62, 76.2);
  objected.objection = Json{{"status", "pending"},
                            {"message", "12-savolning to'g'ri javobi noto'g'ri belgilangan deb hisoblayman."},
                            {"created_at", "2026-10-31 09:20"}};
  s.results[1037] = objected;

  DemoResult middle;
  middle.userId = kDilnoza;
  middle.session = session(1029, law, "2026-10-02 09:30", 72.5, "C", "Qoniqarli", 30, 21, nullptr, 0);
  middle.indicatorScores = Json::array({indicator("Qonunchilik bilimi", 72), indicator("Ish yuritish", 58.5),
                                        indicator("Murojaatlar bilan ishlash", 66)});
  // An oral answer still pending, with no score or feedback.
  middle.oralAnswers = Json::array({oral(455, "Fuqaro murojaatiga javob berish muddati qancha?", "Ish yuritish",
                                         nullptr, nullptr, "pending", nullptr)});
  // The service still counts the candidates: no comparison yet.
  middle.benchmark = benchmark(0, 40, 70.1);
  // An analysis holding only a strategy.
  middle.analysis = Json{{"strategy",
                          "Ish yuritish qoidalarini takrorlang: natijangizning asosiy qismi shu bo'limda yo'qotilgan. "
                          "Murojaatlar bilan ishlash tartibini amaliy misollarda mashq qiling."}};
  s.results[1029] = middle;

  DemoResult low;
  low.userId = kDilnoza;
  // A failing grade with null correct count and interview score, three camera violations, and no
  // indicators or benchmark.
  low.session = session(1017, ethics, "2026-09-12 14:00", 48.0, "D", "Qoniqarsiz", 20, nullptr, nullptr, 3);
  s.results[1017] = low;

  DemoResult ungraded;
  ungraded.userId = kDilnoza;
  // Only id, title, time and answer count are set; percentage and grade are null.
  ungraded.session = session(1008, english, "2026-08-27 16:20", nullptr, nullptr, nullptr, 15, nullptr, nullptr, nullptr);
  s.results[1008] = ungraded;
}

// Below the pass mark: no certificate.
void seedMalikaResults(ResultsState& s) {
  DemoResult r;
  r.userId = kMalika;
  // 64 is below the 70 at which addSessionResult certifies, and no certificate is seeded for this
  // user.
  r.session = session(1048, "Kadrlar bilan ishlash bo'yicha malaka testi", "2026-12-03 14:20", 64.0, "C",
                      "Qoniqarli", 30, 19, nullptr, 0);
  r.indicatorScores = Json::array({indicator("Mehnat qonunchiligi", 70), indicator("Ish yuritish", 55),
                                   indicator("Muloqot madaniyati", 67.5)});
  r.benchmark = benchmark(27, 35, 69.8);
  s.results[1048] = r;
}

void seedDilnozaCertificates(ResultsState& s) {
  // Keys each certificate by the id inside its own record, so the map key and the record id always
  // agree.
  auto add = [&s](Json record, bool emptyPdf = false) {
    int64_t id = record["id"].get<int64_t>();
    s.certificates[id] = DemoCertificate{kDilnoza, std::move(record), emptyPdf};
  };
  // A fully filled certificate with contest and verify link.
  add(certificate(14, "VM-2026-001456", "2026-12-09", "A+", "A'lo", 92.5,
                  "Bosh mutaxassis (kadrlar siyosati) lavozimiga tanlov",
                  verifyPath("VM-2026-001456")));
  // A grade the client does not know, and no contest.
  add(certificate(11, "VM-2026-001102", "2026-11-22", "A-", nullptr, 88.0, nullptr,
                  verifyPath("VM-2026-001102")));
  // Issued on paper first: nothing to verify, and the file is not ready yet.
  add(certificate(9, "VM-2026-000874", "2026-10-31", "B", "Yaxshi", 81.5, "Boshqaruv kadrlari zaxirasi tanlovi",
                  nullptr),
      true);
  // Null percentage, so total_score is null too.
  add(certificate(5, "VM-2025-000317", "2025-06-14", "A", "Juda yaxshi", nullptr,
                  "Malaka oshirish kursi yakuniy testi", verifyPath("VM-2025-000317")));
}

}  // namespace

ResultsState seedResults() {
  ResultsState s;
  seedDilnozaResults(s);
  seedMalikaResults(s);
  seedDilnozaCertificates(s);
  return s;
}

// Returns pointers into state.results.results; they stay valid as long as those map entries are
// not erased.
std::vector<const DemoResult*> resultsOf(const DemoState& state, int64_t userId) {
  std::vector<const DemoResult*> mine;
  for (const auto& [id, r] : state.results.results)
    if (r.userId == userId) mine.push_back(&r);
  // The service writes times so that they sort as text.
  std::sort(mine.begin(), mine.end(), [](const DemoResult* a, const DemoResult* b) {
    // Times compare as text, newest first. A missing finished_at reads as empty and sorts last,
    // and equal times fall back to the higher session id first.
    auto at = a->session.value("finished_at", ""), bt = b->session.value("finished_at", "");
    if (at != bt) return at > bt;
    return a->session.value("id", 0) > b->session.value("id", 0);
  });
  return mine;
}

int64_t rankAmongCandidates(double averagePercentage) {
  // Counts cohort entries strictly above the average: 75 has 7 above it (77.5 up to 91.5), so its
  // rank is 8. A tie with a cohort value does not push the user down.
  return 1 + std::count_if(std::begin(kCohort), std::end(kCohort), [&](double p) { return p > averagePercentage; });
}

void addSessionResult(DemoState& state, const SessionResultSeed& seed) {
  const int64_t total = int64_t(seed.questions.size());
  const int64_t correct =
      std::count_if(seed.questions.begin(), seed.questions.end(), [](const QuestionOutcome& q) { return q.correct; });
  // An empty question list gives 0 instead of dividing by zero; 2 right out of 3 gives 66.7.
  const double percentage = total ? oneDecimal(100.0 * double(correct) / double(total)) : 0;
  // Starts at the lowest grade, then the loop picks the first step reached: 75 misses 90 and 80
  // and stops at 70, grade B.
  const GradeStep* step = &kGrades[std::size(kGrades) - 1];
  for (const auto& g : kGrades) {
    if (percentage >= g.from) {
      step = &g;
      break;
    }
  }

  DemoResult r;
  r.userId = seed.userId;
  r.session = session(seed.sessionId, seed.contestTitle.c_str(), seed.finishedAt.c_str(), percentage, step->grade,
                      step->label, total, correct, nullptr, seed.cameraViolations);

  // Competences in the order the questions first name them.
  std::vector<std::string> order;
  // Questions with an empty indicator still count toward the total and the percentage, but get no
  // competence entry.
  std::map<std::string, std::pair<int, int>> tally;  // right, asked
  for (const auto& q : seed.questions) {
    if (q.indicator.empty()) continue;
    // Checked before tally[...] inserts the key, so each name enters order exactly once.
    if (!tally.count(q.indicator)) order.push_back(q.indicator);
    auto& t = tally[q.indicator];
    t.first += q.correct ? 1 : 0;
    t.second += 1;
  }
  for (const auto& name : order) {
    auto [right, asked] = tally[name];
    // Here score and max_score are counts, unlike the ten-point scale of the seeded results: 1
    // right out of 2 gives 1, 2 and 50.0. asked is never zero, since a name enters order only with
    // a question.
    r.indicatorScores.push_back(Json{{"indicator", name},
                                     {"score", right},
                                     {"max_score", asked},
                                     {"percentage", oneDecimal(100.0 * right / asked)}});
  }
  // Oral ids follow on from sessionId*10: session 2001 gives 20011, 20012 and so on.
  int64_t oralId = seed.sessionId * 10;
  for (const auto& o : seed.oral)
    r.oralAnswers.push_back(oral(++oralId, o.questionText.c_str(),
                                 o.indicator.empty() ? Json(nullptr) : Json(o.indicator), nullptr, nullptr, "pending",
                                 nullptr));

  const size_t others = std::size(kCohort);
  // The percentile counts cohort entries strictly below the new percentage out of the 18 others.
  // For 75, 10 are below, and 1000/18 rounds to 56.
  const size_t below = size_t(std::count_if(std::begin(kCohort), std::end(kCohort), [&](double p) { return p < percentage; }));
  // The sum starts at the new percentage, so participants and average include the user: (1317.5 +
  // 75) / 19 gives 73.3.
  const double sum = std::accumulate(std::begin(kCohort), std::end(kCohort), percentage);
  r.benchmark = benchmark(int64_t(others + 1), int64_t(std::lround(100.0 * double(below) / double(others))),
                          oneDecimal(sum / double(others + 1)));
  // Overwrites any earlier result stored under this session id.
  state.results.results[seed.sessionId] = r;

  // A passing grade earns a certificate.
  if (percentage >= 70) {
    ResultsState& rs = state.results;
    // Pre-incremented, so the first id issued is one above the starting value.
    const int64_t id = ++rs.nextCertificateId;
    char number[32];
    // Takes the year from the first four characters of finishedAt and zero-pads the id to six
    // digits, so id 101 becomes VM-<year>-000101.
    std::snprintf(number, sizeof number, "VM-%s-%06lld", seed.finishedAt.substr(0, 4).c_str(), (long long)id);
    // The issue date is the date part of finishedAt, its first ten characters.
    std::string issued = seed.finishedAt.substr(0, 10);
    Json record = certificate(id, number, issued.c_str(), step->grade, step->label, percentage,
                              seed.contestTitle.c_str(), verifyPath(number));
    // A user missing from state.users keeps the name, position and organization that certificate()
    // fills in.
    auto user = state.users.find(seed.userId);
    if (user != state.users.end()) {
      record["user_name"] = user->second.name;
      record["position"] = user->second.position;
      record["organization"] = user->second.organization;
    }
    rs.certificates[id] = DemoCertificate{seed.userId, std::move(record), false};
  }
}

}  // namespace devserver
