// The AI assistant: no model, a small set of rules that answer the usual
// questions about contests, tests, results, attendance and the CV. A blank
// question gets an "error" instead of a "reply".

#include <glib.h>

#include <string>
#include <vector>

#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// One topic: a question matches when any of the words occurs in it as a substring, so "ball" also
// matches inside longer words.
struct Rule {
  std::vector<const char*> words;  // any of them, in the lower-cased question
  const char* reply;
};

// First match wins, so the narrower topics come first.
const std::vector<Rule>& rules() {
  // Built once, on the first call. Because order decides, a question containing both "ariza" and
  // "tanlov", such as "tanlovga ariza", gets the application reply, since that rule comes before
  // the "tanlov" rule.
  static const std::vector<Rule> kRules = {
      {{"ariza"},
       "Tanlovga ariza berish uchun: 1) \"Tanlovlar\" bo'limini oching; 2) ochiq tanlovning tavsifini o'qing; "
       "3) \"Ariza berish\" tugmasini bosing. Ariza ko'rib chiqilgach, holati \"Ariza tasdiqlangan\" bo'ladi va "
       "\"Boshlash\" tugmasi bilan testni boshlash mumkin. Eslatma: CV profilingiz tasdiqlangan bo'lishi kerak."},
      {{"natija", "ball", "yaxshila", "baho"},
       "Natijani yaxshilash uchun: \"Profil\" \u2192 \"Natijalarim\" bo'limida natijani oching, kompetensiyalar "
       "bo'yicha ballaringizni ko'ring va \"AI tahlili va rivojlanish rejasi\" tugmasini bosib tavsiyalarga amal "
       "qiling. Natija noto'g'ri hisoblangan deb o'ylasangiz, \"Natijaga e'tiroz bildirish\" tugmasidan foydalaning."},
      {{"test", "tayyorla", "savol"},
       "Testga tayyorgarlik: tanlov tavsifidagi mavzular ro'yxatini oling, har kuni 30\u201340 daqiqa takrorlang va "
       "vaqtni hisoblab mashq qiling. Test vaqtida kamera yoqilgan bo'lishi, boshqa oynalarga o'tmaslik kerak. Har bir "
       "savolga javob berib, \"Keyingi\" tugmasini bosing; oxirgi savolda \"Yakunlash\" tugmasi chiqadi. Vaqt tugasa "
       "test avtomatik yakunlanadi."},
      {{"davomat", "kechik", "kelish", "ketish", "ish vaqti", "check"},
       "Davomat: ishga kelganingizda \"Davomat\" bo'limida \"Ishni boshlash\", ketayotganda \"Ishni tugatish\" "
       "tugmasini bosing. Ish kuni 09:00 da boshlanadi; keyin kelinsa kechikish qayd etiladi. Xato yozuv bo'lsa, "
       "qo'llab-quvvatlashga yozing."},
      {{"cv", "rezyume", "profil", "diplom", "ish tajriba"},
       "CV profilingizni \"Profil\" bo'limidagi \"CV \u2014 profilni tahrirlash\" orqali to'ldiring: shaxsiy "
       "ma'lumotlar, ta'lim, tillar va ish tajribasi. Diplomlarni PDF shaklida yuklang, \"Saqlash\"ni, so'ng "
       "\"Tasdiqlashga yuborish\"ni bosing. Profil tasdiqlangach, tanlovlarga ariza bera olasiz."},
      {{"sertifikat"},
       "Sertifikatlar testdan muvaffaqiyatli o'tganingizdan keyin \"Sertifikat\" bo'limida paydo bo'ladi. Sertifikatni "
       "ochib, raqamini ko'rasiz va \"PDF yuklab olish\" tugmasi bilan saqlaysiz."},
      {{"tanlov"},
       "Tanlovlar \"Tanlovlar\" bo'limida: ochiq, yaqinda boshlanadigan va yakunlangan tanlovlar ko'rsatiladi. "
       "Har bir tanlovning talablari, muddati va test davomiyligi uning sahifasida yozilgan."},
      {{"parol"},
       "Parolni \"Sozlamalar\" \u2192 \"Parolni o'zgartirish\" orqali yangilang. Parol kamida 8 belgidan iborat "
       "bo'lishi kerak."},
      {{"salom", "assalom"}, "Va alaykum assalom! Tanlovlar, testlar, natijalar, davomat yoki CV haqida so'rang."},
      {{"rahmat"}, "Arzimaydi! Yana savolingiz bo'lsa, yozing."},
  };
  return kRules;
}

// Returned when no rule word occurs in the question.
constexpr const char* kFallback =
    "Bu savol bo'yicha aniq ma'lumotim yo'q. Tanlovlar, testlar, natijalar, davomat yoki CV profili haqida so'rashingiz "
    "mumkin. Boshqa masalalar bo'yicha \"Qo'llab-quvvatlash\" bo'limiga yozing.";

std::string lowered(const std::string& s) {
  // Lower-cases through GLib so that non-ASCII letters fold too, letting capitalized words match
  // the lower-case rule words. The copy must be made before g_free releases GLib's buffer.
  gchar* low = g_utf8_strdown(s.c_str(), -1);
  std::string out(low);
  g_free(low);
  return out;
}

// The reply to a question, by the first rule that matches it.
std::string aiReply(const std::string& question) {
  const std::string q = lowered(question);
  // Rules are tried in list order and words in rule order; the first hit returns at once.
  for (const auto& rule : rules())
    for (const char* word : rule.words)
      if (q.find(word) != std::string::npos) return rule.reply;
  return kFallback;
}

}  // namespace

// Signed-in users only. The user id is ignored, since the reply depends on the question alone.
void addAiChatRoutes(Router& router, DemoState& state) {
  router.post(std::string(kApi) + "/ai/chat", signedInOnly(state, [](const Request& req, int64_t) {
                // contains is checked before operator[], because nlohmann's const operator[] is
                // undefined on a missing key.
                const Json* message =
                    req.body.is_object() && req.body.contains("message") ? &req.body["message"] : nullptr;
                // A missing, non-string, or blank-after-trimmed message still answers 200, with an
                // error key in place of reply.
                if (!message || !message->is_string() || trimmed(message->get<std::string>()).empty())
                  return Response::json({{"error", "Savol bo'sh. Iltimos, savolingizni yozing."}});
                return Response::json({{"reply", aiReply(message->get<std::string>())}});
              }));
}

}  // namespace devserver
