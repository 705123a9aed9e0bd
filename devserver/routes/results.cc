// Results with objections and AI analyses, and certificates with their PDFs.

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <vector>

#include "certificate_pdf.h"
#include "dashboard_feed.h"
#include "routes/routes.h"
#include "signed_in.h"

namespace devserver {

namespace {

// The minimum is counted in code points by utf8Length, after the message has been trimmed.
constexpr size_t kObjectionMinChars = 10;

// Accepts only ids made of digits, at most 18 of them. Eighteen digits always fit in int64, so
// strtoll cannot overflow. Empty text, signs and spaces give nullopt, and "007" parses as 7.
std::optional<int64_t> idParam(const Request& req) {
  const std::string& text = req.param("id");
  if (text.empty() || text.size() > 18 || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::strtoll(text.c_str(), nullptr, 10);
}

// A result that belongs to another user is treated like a missing one, so both answer with the
// same 404.
DemoResult* findResult(DemoState& state, const Request& req, int64_t userId) {
  auto id = idParam(req);
  if (!id) return nullptr;
  auto it = state.results.results.find(*id);
  return it != state.results.results.end() && it->second.userId == userId ? &it->second : nullptr;
}

Response resultNotFound() { return Response::error(404, "Natija topilmadi."); }

// Counts every byte that is not a UTF-8 continuation byte (bit pattern 10xxxxxx), which is the
// number of code points in valid UTF-8. For example, a two-byte letter counts once.
size_t utf8Length(const std::string& s) {
  return size_t(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Strips spaces, tabs, CR and LF from both ends. Text made only of these becomes an empty string.
std::string trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// An analysis made up from the scores, for results without a written one.
Json analysisFromScores(const DemoResult& r) {
  // Indicators at 85 percent or more go to strengths, and all others go to focus areas. A missing
  // percentage defaults to 0, so that indicator lands in focus areas, and a missing name becomes
  // "".
  Json strengths = Json::array(), focus = Json::array();
  for (const auto& s : r.indicatorScores) {
    std::string name = s.value("indicator", "");
    double p = s.value("percentage", 0.0);
    if (p >= 85)
      strengths.push_back(name + " bo'yicha yuqori natija");
    else
      focus.push_back(Json{{"indicator", name}, {"action", "Shu yo'nalishdagi amaliy topshiriqlarni takrorlang"}});
  }
  return Json{{"strategy", "Natijangiz asosida rivojlanish yo'nalishlari aniqlandi: kuchli tomonlaringizni saqlab, "
                           "past baholangan kompetensiyalarni bosqichma-bosqich mustahkamlang."},
              {"strengths", strengths},
              {"focus_areas", focus},
              {"monthly_plan", Json::array({"1-hafta: test savollarini tahlil qiling",
                                            "2-3 haftalar: zaif yo'nalishlar bo'yicha mashqlar",
                                            "4-hafta: sinov testini qayta ishlang"})},
              {"resources", Json::array({"Velmora o'quv markazi video darslari", "Lex.uz: amaldagi qonunchilik"})}};
}

// The analysis is not part of this JSON; clients get it from the ai-analyze route.
Json resultJson(const DemoResult& r) {
  return Json{{"session", r.session},
              {"indicatorScores", r.indicatorScores},
              {"oralAnswers", r.oralAnswers},
              {"benchmark", r.benchmark},
              {"objection", r.objection}};
}

}  // namespace

void addResultsRoutes(Router& router, DemoState& state) {
  const std::string api = kApi;

  router.get(api + "/results", signedInOnly(state, [&state](const Request&, int64_t userId) {
               Json data = Json::array();
               for (const auto* r : resultsOf(state, userId)) data.push_back(r->session);
               return Response::json({{"data", data}});
             }));

  router.get(api + "/results/{id}", signedInOnly(state, [&state](const Request& req, int64_t userId) {
               DemoResult* r = findResult(state, req, userId);
               return r ? Response::json(resultJson(*r)) : resultNotFound();
             }));

  router.post(api + "/results/{id}/objection", signedInOnly(state, [&state](const Request& req, int64_t userId) {
                DemoResult* r = findResult(state, req, userId);
                if (!r) return resultNotFound();
                // Each result accepts one objection. Once the objection field is no longer null,
                // any further objection is refused.
                if (!r->objection.is_null())
                  return Response::error(422, "Bu natijaga e'tiroz allaqachon yuborilgan.");
                // A missing body, a missing message or a non-string message becomes "", which then
                // fails the length check.
                std::string message =
                    req.body.is_object() && req.body.contains("message") && req.body["message"].is_string()
                        ? trim(req.body["message"].get<std::string>())
                        : "";
                if (utf8Length(message) < kObjectionMinChars)
                  return Response::json(
                      {{"message", "E'tiroz matni kamida 10 belgidan iborat bo'lishi kerak."},
                       {"errors", {{"message", {"E'tiroz matni kamida 10 belgidan iborat bo'lishi kerak."}}}}},
                      422);
                // The created_at value is a fixed text here, not nowStamp().
                r->objection = Json{{"status", "pending"}, {"message", message}, {"created_at", "2026-12-15 10:00"}};
                return Response::json({{"message", "E'tirozingiz qabul qilindi."}, {"objection", r->objection}});
              }));

  router.post(api + "/results/{id}/ai-analyze", signedInOnly(state, [&state](const Request& req, int64_t userId) {
                DemoResult* r = findResult(state, req, userId);
                if (!r) return resultNotFound();
                // A written analysis is returned if one is stored. Otherwise one is generated from
                // the scores on every call and is not saved.
                return Response::json(r->analysis.is_null() ? analysisFromScores(*r) : r->analysis);
              }));

  router.get(api + "/certificates", signedInOnly(state, [&state](const Request& req, int64_t userId) {
               return Response::json({{"data", userCertificates(state, userId, req.origin)}});
             }));

  router.get(api + "/certificates/{id}/download", signedInOnly(state, [&state](const Request& req, int64_t userId) {
               auto id = idParam(req);
               // An invalid id is mapped to end(), so it gets the same 404 as a missing
               // certificate or one owned by another user.
               auto it = id ? state.results.certificates.find(*id) : state.results.certificates.end();
               if (it == state.results.certificates.end() || it->second.userId != userId)
                 return Response::error(404, "Sertifikat topilmadi.");
               // A certificate flagged emptyPdf is sent as a zero-byte body with the PDF content
               // type.
               if (it->second.emptyPdf) return Response::file({}, "application/pdf");
               return Response::file(certificatePdf(it->second.record), "application/pdf");
             }));
}

}  // namespace devserver
