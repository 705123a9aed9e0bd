/*
 * Seeds and queries the demo's contests, applications and test sessions, and scores finished
 * sessions. questionBank builds each contest's seven questions with ids derived from the contest
 * id; seedContests assembles six contests, the demo user's applications and one completed,
 * already-scored session. The lookups return pointers into ContestsState's own containers, valid
 * until those containers change. scoreSession counts only questions with a correct option, and
 * resultSeed splits the questions into scored and oral ones for the results screens.
 */
#include "contests_state.h"

#include <cmath>

#include "demo_state.h"

namespace devserver {

namespace {

// Seven questions per contest: single choice, one oral, one whose options are
// still to come, indicators on some.
std::vector<DemoQuestion> questionBank(int64_t contestId) {
  // Question ids are contest × 100 + n and option ids are question × 10 + position from 1: in
  // contest 15, question 1 is 1501 with options 15011 to 15014, and correct 1 gives 15011. correct
  // 0 leaves no correct option.
  const int64_t base = contestId * 100;
  auto q = [base](int n, std::string text, std::optional<std::string> indicator,
                  std::vector<std::string> options, int correct) {
    DemoQuestion out{base + n, std::move(text), false, std::move(indicator), {}, std::nullopt};
    for (size_t i = 0; i < options.size(); ++i) out.options.push_back({(base + n) * 10 + int64_t(i) + 1, options[i]});
    if (correct > 0) out.correctOption = (base + n) * 10 + correct;
    return out;
  };
  std::vector<DemoQuestion> bank;
  bank.push_back(q(1, "Elektron hujjat qachon qog'oz hujjat bilan teng yuridik kuchga ega bo'ladi?",
                   "Huquqiy savodxonlik",
                   {"Elektron raqamli imzo bilan tasdiqlanganda", "Faqat muhr bosilib skanerlanganda",
                    "Elektron pochta orqali yuborilganda", "Hech qachon teng bo'lmaydi"},
                   1));
  bank.push_back(q(2, "Kuchli parolning asosiy belgisi qaysi?", std::nullopt,
                   {"Tug'ilgan sana va ism", "Kamida 12 belgi: harflar, raqamlar va belgilar aralashmasi",
                    "Foydalanuvchi nomi bilan bir xil", "Faqat raqamlar"},
                   2));
  bank.push_back(q(3, "Shubhali xat kelganda birinchi navbatda nima qilish kerak?", "Axborot xavfsizligi",
                   {"Ilovani ochib ko'rish", "Hamkasblarga yuborib maslahat so'rash",
                    "Havolani ochmasdan axborot xavfsizligi bo'limiga xabar berish", "Yuboruvchiga javob yozish"},
                   3));
  bank.push_back(q(4, "Ma'lumotlarning zaxira nusxasini olishning to'g'ri usuli qaysi?", "Raqamli ko'nikmalar",
                   {"Muntazam, alohida joyda va shifrlangan holda saqlash", "Faqat ish stolida saqlash",
                    "Yiliga bir marta flesh-xotiraga ko'chirish", "Zaxira nusxa kerak emas"},
                   1));
  // The oral question has neither options nor a correct option, so scoring skips it.
  DemoQuestion oral{base + 5, "O'zingiz boshqargan eng murakkab loyiha va undan olgan saboqlaringiz haqida gapirib bering.",
                    true, std::string("Kommunikatsiya"), {}, std::nullopt};
  bank.push_back(oral);
  // No options and no correct option, and not oral, so both scoring and resultSeed pass it by.
  bank.push_back(q(6, "Hisobot topshirish muddatlari bo'yicha bo'limingizdagi amaldagi tartibni izohlang.",
                   std::nullopt, {}, 0));
  bank.push_back(q(7, "Davlat xizmatchisi manfaatlar to'qnashuvini sezganda nima qilishi shart?", "Odob-axloq",
                   {"Rahbariyatga yozma ravishda xabar berishi", "Hech kimga aytmasligi",
                    "Masalani o'zi mustaqil hal qilishi", "Ishdan bo'shashi"},
                   1));
  return bank;
}

// Lower bounds are inclusive: 90 gives A+, 89.9 gives A, and anything under 60 gives D.
std::pair<std::string, std::string> gradeFor(double percentage) {
  if (percentage >= 90) return {"A+", "A'lo"};
  if (percentage >= 80) return {"A", "A'lo"};
  if (percentage >= 70) return {"B", "Yaxshi"};
  if (percentage >= 60) return {"C", "Qoniqarli"};
  return {"D", "Qoniqarsiz"};
}

}  // namespace

// Linear search; the pointer refers into contests and is invalidated when that vector grows.
// Unknown ids give nullptr.
DemoContest* ContestsState::contest(int64_t id) {
  for (auto& c : contests)
    if (c.id == id) return &c;
  return nullptr;
}

// A lookup that can change state: a pending, self-approving application filed at wall-clock time T
// reads as approved from T plus five seconds, and the change is stored.
DemoApplication* ContestsState::application(int64_t userId, int64_t contestId) {
  auto it = applications.find({userId, contestId});
  if (it == applications.end()) return nullptr;
  DemoApplication& a = it->second;
  if (a.status == "pending" && a.approvesBySelf && g_get_real_time() - a.appliedAtUs >= kApprovalDelayUs)
    a.status = "approved";
  return &a;
}

// finished is ordered by session id, so when several match, the highest id is returned; none gives
// nullopt.
std::optional<int64_t> ContestsState::completedSession(int64_t userId, int64_t contestId) const {
  std::optional<int64_t> id;
  for (const auto& [sid, f] : finished)
    if (f.userId == userId && f.contestId == contestId) id = sid;
  return id;
}

FinishedSession scoreSession(const DemoContest& contest, const DemoSession& session) {
  int64_t scored = 0, correct = 0;
  for (const auto& q : contest.questions) {
    if (!q.correctOption) continue;
    ++scored;
    auto it = session.answers.find(q.id);
    if (it != session.answers.end() && it->second == *q.correctOption) ++correct;
  }
  // Rounded to one decimal; 4 correct of 5 scored gives round(800) / 10 = 80.0, and no scored
  // questions gives 0 without dividing.
  double percentage = scored ? std::round(1000.0 * double(correct) / double(scored)) / 10.0 : 0.0;
  auto [grade, label] = gradeFor(percentage);
  // questionCount counts every question, oral and unscored included, and answersCount counts every
  // answer given.
  return FinishedSession{session.id,
                         contest.id,
                         session.userId,
                         contest.title,
                         session.finishedAt,
                         session.answers,
                         int64_t(contest.questions.size()),
                         int64_t(session.answers.size()),
                         correct,
                         percentage,
                         grade,
                         label};
}

ContestsState seedContests() {
  ContestsState s;
  // questionBank replaces the empty question list in each initializer below.
  auto add = [&s](DemoContest c) {
    c.questions = questionBank(c.id);
    s.contests.push_back(std::move(c));
  };
  add({11, "Raqamli iqtisodiyot bo'yicha bosh mutaxassis",
       "Vazirlikning raqamli transformatsiya boshqarmasi uchun ochiq tanlov. Test va suhbat bosqichlaridan iborat.",
       "active", "Faol", "2026-12-10 09:00", "2026-12-25 18:00", true, true, 60, {}, true});
  add({12, "Kadrlar siyosati bo'limi yetakchi mutaxassisi",
       "Xodimlarni tanlash va malaka oshirish jarayonlarini tashkil etish lavozimi.", "upcoming", "Tez orada",
       "2026-12-28 10:00", "2027-01-10 18:00", true, false, 60, {}, true});
  add({13, "Axborot xavfsizligi bo'yicha malaka testi",
       "Barcha xodimlar uchun yillik majburiy sinov: parollar, fishing va ma'lumotlarni himoya qilish.", "active",
       "Faol", "2026-12-14 09:00", "2026-12-20 18:00", false, true, 60, {}, false});
  add({14, "Moliyaviy nazorat bo'limi boshlig'i", "Rahbar lavozimi uchun tanlov.", "active", "Faol",
       "2026-12-12 09:00", "2026-12-22 18:00", true, true, 60, {}, true});
  add({15, "Ish yuritish va hujjatlar aylanishi", "Elektron hujjat aylanishi tizimi bo'yicha bilimlarni baholash.",
       "finished", "Yakunlangan", "2026-11-20 09:00", "2026-11-30 18:00", false, false, 60, {}, true});
  add({16, "Yuridik xizmat bo'yicha yetakchi mutaxassis", "", "upcoming", "Rejalashtirilgan", "2027-01-05 10:00",
       "2027-01-15 18:00", false, false, 60, {}, false});
  s.contests.back().description.clear();

  // Seeded applications have no filing time and do not approve themselves, so application never
  // changes them; contest 12 stays pending.
  s.applications[{kDemoUserId, 12}] = {"pending", 0, false};
  s.applications[{kDemoUserId, 13}] = {"approved", 0, false};
  s.applications[{kDemoUserId, 14}] = {"rejected", 0, false};
  s.applications[{kDemoUserId, 15}] = {"approved", 0, false};
  s.applications[{kDemoUserId, 16}] = {"approved", 0, false};

  // The finished contest's test, already scored.
  DemoSession done{501, 15, kDemoUserId, "completed", "2026-11-24 10:02", "2026-11-24 10:30", "2026-11-24 10:09", {}};
  // Taken after the last add, so no later push_back invalidates the reference.
  const DemoContest& finished = *s.contest(15);
  // Questions 1, 2, 4 and 7 are right and 3 is wrong (its correct option is 15033), so 4 of 5
  // scored give 80.0 and grade A.
  done.answers = {{1501, 15011}, {1502, 15022}, {1503, 15031}, {1504, 15041}, {1507, 15071}};
  s.sessions[done.id] = done;
  // The session is stored both raw and scored under the same id, 501, which lies below
  // sessionSerial's 2000.
  s.finished[done.id] = scoreSession(finished, done);
  return s;
}

// What the results screens are built from: each scored question with its
// competence, and the oral ones still to be assessed.
SessionResultSeed resultSeed(const DemoContest& contest, const DemoSession& session) {
  SessionResultSeed seed;
  seed.userId = session.userId;
  seed.sessionId = session.id;
  seed.contestTitle = contest.title;
  seed.finishedAt = session.finishedAt;
  for (const auto& q : contest.questions) {
    if (q.oral) {
      seed.oral.push_back({q.text, q.indicator.value_or("")});
    } else if (q.correctOption) {
      auto it = session.answers.find(q.id);
      // An unanswered scored question counts as wrong, and a missing indicator becomes empty text.
      seed.questions.push_back({q.indicator.value_or(""), it != session.answers.end() && it->second == *q.correctOption});
    }
  }
  return seed;
}

// Copies the scored sessions in ascending session id, the map's order.
std::vector<FinishedSession> finishedSessions(const DemoState& state) {
  std::vector<FinishedSession> out;
  for (const auto& [id, f] : state.contests.finished) out.push_back(f);
  return out;
}


}  // namespace devserver
